/*
 * Draws a window and its descendants into one DC by walking the window tree. Draw paints a
 * window's frame, then its client area through the painter for its class, then its children and
 * its scroll bars, narrowing the clip at each level. Combo boxes found open go into
 * droppedCombos_, and DrawPopups paints their lists from it, so it must run after Draw. SaveDC and
 * RestoreDC bracket the changes to clip and origin, so one window's state does not reach the next.
 */
#include "WindowRenderer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "ControlPainters.h"
#include "NonClientPainter.h"
#include "ScrollBarPainter.h"
#include "ShownGeometry.h"

namespace present {

namespace {

using Painter = void (*)(const PaintContext&);

std::string LowerClassName(HWND hwnd) {
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    std::string s(name);
    // Window class names compare without case, so "Button" must find the "button" entry. The
    // unsigned char cast keeps tolower defined for bytes above 0x7F.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

Painter PainterFor(const std::string& cls) {
    struct Entry {
        const char* name;
        Painter painter;
    };
    static constexpr Entry kPainters[] = {
        {"button", PaintButton},
        {"static", PaintStatic},
        {"edit", PaintEdit},
        {"combobox", PaintComboBox},
        {"listbox", PaintListBox},
        {"syslistview32", PaintListView},
        {"sysheader32", PaintHeader},
        {"systreeview32", PaintTreeView},
        {"msctls_progress32", PaintProgress},
        {"msctls_trackbar32", PaintTrackbar},
        {"#32768", PaintPopupMenu},
    };
    for (const Entry& e : kPainters)
        if (cls == e.name) return e.painter;
    return PaintOwnCanvas;
}

// Clips dc to rect (DC coordinates) on top of a fresh state.
void ClipTo(HDC dc, const RECT& rect) {
    HRGN region = CreateRectRgnIndirect(&rect);
    // This replaces the current clip instead of narrowing it, so Draw passes rectangles already
    // intersected with the parent's.
    SelectClipRgn(dc, region);
    DeleteObject(region);
}

bool Visible(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

}  // namespace

RECT WindowRenderer::ToDc(RECT r) const {
    OffsetRect(&r, -origin_.x, -origin_.y);
    return r;
}

void WindowRenderer::Draw(HWND hwnd, const RECT& clip) {
    if (!IsWindow(hwnd) || !Visible(hwnd)) return;
    const std::string cls = LowerClassName(hwnd);
    const RECT window = ToDc(ShownWindowRect(hwnd));
    RECT visible{};
    if (!IntersectRect(&visible, &window, &clip)) return;

    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    RECT client{};
    GetClientRect(hwnd, &client);
    // With the DC showing screen point (100, 100) at its corner, a client area starting at screen
    // (104, 123) lands at (4, 23).
    OffsetRect(&client, origin.x - origin_.x, origin.y - origin_.y);
    client.bottom = std::min(client.bottom, window.bottom);
    if (!EqualRect(&window, &client)) {
        const int saved = SaveDC(dc_);
        ClipTo(dc_, visible);
        PaintNonClient(dc_, hwnd, window, client);
        RestoreDC(dc_, saved);
    }
    RECT clientVisible{};
    if (!IntersectRect(&clientVisible, &client, &visible)) return;
    PaintClient(hwnd, cls, client, clientVisible);

    // Lists wait for DrawPopups because siblings drawn later would cover them.
    if (cls == "combobox" && SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0)) droppedCombos_.push_back(hwnd);
    // Children from the bottom of the z-order up.
    std::vector<HWND> children;
    // GW_CHILD gives the topmost child first, so the handles are collected and then walked
    // backwards.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (auto it = children.rbegin(); it != children.rend(); ++it) Draw(*it, clientVisible);
    // The bars lie over the client's edges, above the children (a list view's header).
    const int saved = EnterClient(client, clientVisible);
    PaintScrollBars(dc_, hwnd);
    RestoreDC(dc_, saved);
}

int WindowRenderer::EnterClient(const RECT& client, const RECT& visible) {
    const int saved = SaveDC(dc_);
    ClipTo(dc_, visible);
    SetViewportOrgEx(dc_, client.left, client.top, nullptr);
    return saved;
}

void WindowRenderer::PaintClient(HWND hwnd, const std::string& cls, const RECT& client, const RECT& visible) {
    const int saved = EnterClient(client, visible);
    PaintContext pc;
    pc.dc = dc_;
    pc.hwnd = hwnd;
    // Painters work in client coordinates, since EnterClient has moved the origin to the client's
    // corner.
    pc.client = RECT{0, 0, client.right - client.left, client.bottom - client.top};
    pc.style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    pc.enabled = IsWindowEnabled(hwnd) != FALSE;
    pc.focused = GetFocus() == hwnd;
    pc.focusCue = pc.focused && !(SendMessage(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
    SelectControlFont(pc);
    PainterFor(cls)(pc);
    RestoreDC(dc_, saved);
}

void WindowRenderer::DrawPopups(const RECT& clip) {
    for (HWND combo : droppedCombos_) {
        // The stored handle may have outlived its window.
        if (!IsWindow(combo)) continue;
        const DroppedList dropped = ShownDroppedList(combo);
        const RECT list = ToDc(dropped.rect);
        if (IsRectEmpty(&list)) continue;
        const int saved = SaveDC(dc_);
        ClipTo(dc_, clip);
        PaintContext pc;
        pc.dc = dc_;
        pc.hwnd = combo;
        SelectControlFont(pc);
        PaintComboList(dc_, combo, list, dropped.top, IsRectEmpty(&dropped.bar) ? RECT{} : ToDc(dropped.bar));
        RestoreDC(dc_, saved);
    }
    // Emptied so that a later Draw starts a new list and no combo is painted twice.
    droppedCombos_.clear();
}

}  // namespace present
