/*
 * Runs a button from one ButtonState per window, with the style's type bits deciding how each
 * message acts on it. A press by mouse or space sets pushed; the release clears it and goes
 * through Clicked, which updates the auto kinds and then notifies the parent. Changes to the drawn
 * state request a repaint, and for owner-drawn kinds the parent does the drawing. A notification
 * can end with the button destroyed, so it comes last in a handler, or the window is checked
 * before the state is used again.
 */
#include "controls/Button.h"

#include <memory>
#include <vector>

#include "controls/ControlSupport.h"
#include "win32/Shell.h"

namespace win32::detail {

DWORD ButtonType(DWORD style) { return style & BS_TYPEMASK; }

// Covers manual and automatic kinds alike. Other kinds report BST_UNCHECKED and ignore
// BM_SETCHECK.
bool IsCheckType(DWORD type) {
    switch (type) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return true;
        default: return false;
    }
}

// Joins the set states with single spaces: a checked button held down gives "checked pushed", and
// an unchecked one with nothing else set gives an empty string.
std::string ButtonState::Describe() const {
    std::string d;
    if (check == BST_CHECKED) d = "checked";
    if (check == BST_INDETERMINATE) d = "indeterminate";
    if (pushed) d += d.empty() ? "pushed" : " pushed";
    if (image) d += d.empty() ? "image" : " image";
    if (shield) d += d.empty() ? "shield" : " shield";
    return d;
}

namespace {

// The class is compared as well because the low style bits mean something else in other window
// classes. A longer class name arrives cut to 15 characters, which still can't equal the button
// class.
bool IsAutoRadio(HWND hwnd) {
    char name[16] = {};
    GetClassName(hwnd, name, sizeof name);
    return EqualNoCase(name, WC_BUTTON) && ButtonType(Style(hwnd)) == BS_AUTORADIOBUTTON;
}

// The siblings in the radio's group: from the nearest WS_GROUP control at or before
// it up to the next WS_GROUP control.
std::vector<HWND> GroupOf(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    std::vector<HWND> siblings;
    for (HWND h = parent ? GetWindow(parent, GW_CHILD) : nullptr; h; h = GetWindow(h, GW_HWNDNEXT))
        siblings.push_back(h);
    // Example: siblings A (WS_GROUP), B, C, D (WS_GROUP) and the button C. The index starts at 2,
    // first walks back to 0, last stops at 3, and the result is A, B, C.
    std::size_t self = 0;
    while (self < siblings.size() && siblings[self] != hwnd) ++self;
    // Without a parent, or when the button isn't among the siblings, it forms a group of its own.
    if (self == siblings.size()) return {hwnd};
    std::size_t first = self;
    while (first > 0 && !HasStyle(siblings[first], WS_GROUP)) --first;
    // Starting behind the button lets its own WS_GROUP open the group without also ending it.
    std::size_t last = self + 1;
    while (last < siblings.size() && !HasStyle(siblings[last], WS_GROUP)) ++last;
    return {siblings.begin() + static_cast<std::ptrdiff_t>(first),
            siblings.begin() + static_cast<std::ptrdiff_t>(last)};
}

// An equal value returns early and spares a repaint. The parent isn't told here, so a check set by
// BM_SETCHECK raises no BN_CLICKED.
void SetCheck(HWND hwnd, ButtonState& st, UINT check) {
    if (st.check == check) return;
    st.check = check;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// What a completed user click does: auto kinds change state, then BN_CLICKED.
void Clicked(HWND hwnd, ButtonState& st) {
    switch (ButtonType(Style(hwnd))) {
        case BS_AUTOCHECKBOX: SetCheck(hwnd, st, st.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
        // Cycles 0, 1, 2, 0: unchecked, checked, indeterminate, unchecked.
        case BS_AUTO3STATE: SetCheck(hwnd, st, (st.check + 1) % 3); break;
        case BS_AUTORADIOBUTTON:
            // A group may hold other controls, so only automatic radio buttons are cleared. Each
            // changes its own state through BM_SETCHECK and sends no BN_CLICKED.
            for (HWND other : GroupOf(hwnd))
                if (other != hwnd && IsAutoRadio(other)) SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
            SetCheck(hwnd, st, BST_CHECKED);
            break;
        default: break;
    }
    CommandParent(hwnd, BN_CLICKED);  // the parent may destroy the button here
}

void SetPushed(HWND hwnd, ButtonState& st, bool pushed) {
    if (st.pushed == pushed) return;
    st.pushed = pushed;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Tells the dialog manager how to treat the button: the push button codes let it move the default
// button as the focus moves, and the radio code marks buttons it can select with the arrow keys.
LRESULT DialogCode(HWND hwnd) {
    switch (ButtonType(Style(hwnd))) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
        case BS_USERBUTTON:
        case BS_PUSHBOX: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
    }
}

// One slot serves both image types, so setting an icon replaces a bitmap. The old handle goes back
// to the caller, who stays responsible for it; a null image clears the slot.
LRESULT SetImage(HWND hwnd, ButtonState& st, WPARAM type, LPARAM image) {
    if (type != IMAGE_BITMAP && type != IMAGE_ICON) return 0;
    HANDLE previous = st.image;
    st.image = reinterpret_cast<HANDLE>(image);
    st.image_type = static_cast<UINT>(type);
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

// Owner-drawn buttons are drawn by the parent, inside the button's paint.
void OnPaint(HWND hwnd, const ButtonState& st) {
    PAINTSTRUCT ps{};
    // BeginPaint validates the update region even for kinds that draw nothing here; without it
    // WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &ps);
    HWND parent = GetParent(hwnd);
    if (ButtonType(Style(hwnd)) == BS_OWNERDRAW && parent) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (st.pushed ? ODS_SELECTED : 0u) | (st.focused ? ODS_FOCUS : 0u) |
                        (IsWindowEnabled(hwnd) ? 0u : ODS_DISABLED);
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        GetClientRect(hwnd, &dis.rcItem);
        SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }
    // The parent's WM_DRAWITEM handler may have destroyed the button, so neither the window nor
    // its state is used unchecked after it.
    if (IsWindow(hwnd)) EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The state exists from WM_NCCREATE on; messages that arrive before it find none and take the
    // default handling below.
    if (msg == WM_NCCREATE) SetWindowExtra(hwnd, std::make_unique<ButtonState>());
    auto* st = Extra<ButtonState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    DWORD type = ButtonType(Style(hwnd));
    switch (msg) {
        case BM_GETCHECK: return IsCheckType(type) ? st->check : BST_UNCHECKED;
        case BM_SETCHECK: {
            if (!IsCheckType(type)) return 0;
            bool three = type == BS_3STATE || type == BS_AUTO3STATE;
            UINT check = static_cast<UINT>(wParam);
            // Two-state kinds have no indeterminate state, so 2 becomes checked for them. Values
            // above 2, such as 7, become checked for the three-state kinds too.
            if (check == BST_INDETERMINATE && !three) check = BST_CHECKED;
            if (check > BST_INDETERMINATE) check = BST_CHECKED;
            SetCheck(hwnd, *st, check);
            return 0;
        }
        // Packs check, press and focus into one value: a checked button with the focus gives 1 | 8
        // = 9.
        case BM_GETSTATE: return st->check | (st->pushed ? BST_PUSHED : 0u) | (st->focused ? BST_FOCUS : 0u);
        case BM_SETSTATE: SetPushed(hwnd, *st, wParam != 0); return 0;
        case BM_SETSTYLE: {
            // Only the type bits are replaced, so BS_NOTIFY, WS_GROUP and the other style bits
            // survive a change of kind.
            DWORD style = (Style(hwnd) & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
            SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case BM_CLICK:
            // A user's click, message by message, as Win32 does it.
            SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            if (IsWindow(hwnd)) SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
            return 0;
        case BM_GETIMAGE: return st->image_type == wParam ? reinterpret_cast<LRESULT>(st->image) : 0;
        case BM_SETIMAGE: return SetImage(hwnd, *st, wParam, lParam);
        case BCM_SETSHIELD:
            // Push buttons only, as with command-link and split buttons on Windows.
            if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) return 0;
            st->shield = lParam != 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 1;
        case WM_LBUTTONDOWN:
        // The second press of a double click counts as a press too, so its release raises another
        // BN_CLICKED.
        case WM_LBUTTONDBLCLK:
            if (!IsWindowEnabled(hwnd) || type == BS_GROUPBOX) return 0;
            // A press that reached a button of a window a modal window holds (one
            // exempt from the modal rule) leaves the focus in the modal window.
            if (IsWindowEnabled(GetAncestor(hwnd, GA_ROOT))) SetFocus(hwnd);
            SetPushed(hwnd, *st, true);
            if (msg == WM_LBUTTONDBLCLK && HasStyle(hwnd, BS_NOTIFY)) CommandParent(hwnd, BN_DBLCLK);
            return 0;
        case WM_LBUTTONUP:
            if (!st->pushed) return 0;
            // The press is cleared before Clicked because the state may be gone once the parent
            // has been notified. A release without a press was already dropped above.
            SetPushed(hwnd, *st, false);
            if (IsWindowEnabled(hwnd)) Clicked(hwnd, *st);
            return 0;
        case WM_KEYDOWN:
            // Key repeat while space is held changes nothing, since SetPushed ignores an equal
            // value.
            if (wParam == VK_SPACE && IsWindowEnabled(hwnd) && type != BS_GROUPBOX) SetPushed(hwnd, *st, true);
            return 0;
        case WM_KEYUP:
            if (wParam != VK_SPACE || !st->pushed) return 0;
            SetPushed(hwnd, *st, false);
            if (IsWindowEnabled(hwnd)) Clicked(hwnd, *st);
            return 0;
        case WM_SETFOCUS:
            st->focused = true;
            InvalidateRect(hwnd, nullptr, TRUE);
            if (HasStyle(hwnd, BS_NOTIFY)) CommandParent(hwnd, BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            st->focused = false;
            // Losing the focus cancels a press: the later release finds pushed false and doesn't
            // click.
            SetPushed(hwnd, *st, false);
            if (HasStyle(hwnd, BS_NOTIFY)) CommandParent(hwnd, BN_KILLFOCUS);
            return 0;
        case WM_ENABLE:
            if (!wParam) SetPushed(hwnd, *st, false);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETTEXT: {
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_GETDLGCODE: return DialogCode(hwnd);
        // A group box lets the mouse through to the sibling controls it surrounds.
        case WM_NCHITTEST: return type == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
        case WM_PAINT: OnPaint(hwnd, *st); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32::detail
