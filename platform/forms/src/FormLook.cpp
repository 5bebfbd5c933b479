// A form's look: its frame and places in pixels, its back colour, shapes and icon,
// and the labels' colours.
#include <algorithm>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Shape.h"
#include "forms/Units.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Gdi.h"
#include "win32/Messages.h"
#include "win32/Paint.h"
#include "win32/Rect.h"
#include "win32/SystemMetrics.h"
#include "win32/Window.h"

namespace forms {

Label* Form::LabelById(int id) const {
    for (const auto& label : labels_)
        if (label->Id() == id) return label.get();
    return nullptr;
}

Control* Form::ControlById(int id) const {
    if (Label* label = LabelById(id)) return label;
    for (const auto& button : buttons_)
        if (button->Id() == id) return button.get();
    return nullptr;
}

RECT Form::PixelRect(const RECT& r) const {
    if (units_ == Units::Twips)
        return RECT{TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.right), TwipsToPixels(r.bottom)};
    RECT mapped = r;
    if (hwnd_) MapDialogRect(hwnd_, &mapped);
    return mapped;
}

void Form::PlaceControl(int id) {
    if (!hwnd_) return;
    const auto p =
        std::find_if(placements_.begin(), placements_.end(), [id](const Placement& q) { return q.id == id; });
    if (p == placements_.end()) return;
    const RECT r = PixelRect(RECT{p->x, p->y, p->x + p->width, p->y + p->height});
    MoveWindow(GetDlgItem(hwnd_, id), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void Form::PlaceWindows() {
    if (units_ != Units::Twips) return;
    const int width = TwipsToPixels(width_);
    const int height = TwipsToPixels(height_);
    int x = 0, y = 0;
    if (look_.centred) {
        x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    for (const Placement& p : placements_) PlaceControl(p.id);
}

void Form::SetBackColor(COLORREF color) {
    backColor_ = color;
    if (backBrush_) DeleteObject(backBrush_);
    backBrush_ = CreateSolidBrush(color);
    Redraw();
}

void Form::Redraw() {
    if (!hwnd_) return;
    InvalidateRect(hwnd_, nullptr, TRUE);
    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        InvalidateRect(child, nullptr, TRUE);
}

void Form::Paint() {
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, backBrush_ ? backBrush_ : GetSysColorBrush(COLOR_3DFACE));
    for (const auto& shape : shapes_) {
        if (!shape->Visible() || shape->BorderWidth() < 1) continue;
        const HBRUSH border = CreateSolidBrush(shape->BorderColor());
        RECT frame = PixelRect(shape->Bounds());
        for (int i = 0; i < shape->BorderWidth() && frame.right > frame.left && frame.bottom > frame.top; ++i) {
            FrameRect(dc, &frame, border);
            InflateRect(&frame, -1, -1);
        }
        DeleteObject(border);
    }
    EndPaint(hwnd_, &ps);
}

void Form::SetIcon(HICON icon) {
    icon_ = icon;
    if (!hwnd_) return;
    SendMessage(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

INT_PTR Form::LabelColors(HDC dc, HWND control) {
    const Label* label = LabelById(GetDlgCtrlID(control));
    if (!label) return reinterpret_cast<INT_PTR>(backBrush_);
    if (label->ForeColor()) SetTextColor(dc, *label->ForeColor());
    if (label->Transparent()) {
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    }
    if (backColor_) {
        SetBkColor(dc, *backColor_);
        return reinterpret_cast<INT_PTR>(backBrush_);
    }
    // Answered, or the default handling would put the default text colour back.
    if (!label->ForeColor()) return FALSE;
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

}  // namespace forms
