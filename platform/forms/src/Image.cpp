/*
 * Shows a bitmap or icon by drawing straight into a plain window's DC. A new picture or stretch
 * setting first resizes the control to the picture, unless it stretches, and then draws it.
 * Changed only draws.
 */
#include "forms/Image.h"

#include "forms/Form.h"
#include "win32/Gdi.h"
#include "win32/Paint.h"
#include "win32/SystemMetrics.h"
#include "win32/Window.h"

namespace forms {

// No painter of its own: the window shows what Draw put into it.
const char* Image::WindowClass() {
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FormsImage";
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    return "FormsImage";
}

void Image::SetPicture(const forms::Picture& picture) {
    picture_ = picture;
    FitToPicture();
    Draw();
}

void Image::SetStretch(bool stretch) {
    stretch_ = stretch;
    FitToPicture();
    Draw();
}

// Only the flag changes here; the frame is counted the next time the control is fitted to its
// picture.
void Image::SetBorder(bool border) { border_ = border; }

void Image::Changed() { Draw(); }

void Image::FitToPicture() {
    // While stretching, the control keeps its size and the picture follows it. fitting_ stops this
    // method from entering itself again through Move.
    if (stretch_ || picture_.Empty() || fitting_) return;
    const SIZE size = picture_.Pixels();
    // A border takes one pixel on each side, so a 32-pixel picture needs 34.
    const int frame = border_ ? 2 : 0;
    fitting_ = true;
    Move(Left(), Top(), form_.UnitsFromPixelsX(size.cx + frame), form_.UnitsFromPixelsY(size.cy + frame));
    fitting_ = false;
}

void Image::Draw() {
    const HWND hwnd = hWnd();
    if (!hwnd) return;
    const HDC dc = GetDC(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    const auto back = form_.BackColor();
    const HBRUSH brush = back ? CreateSolidBrush(*back) : nullptr;
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
    // Only the brush made here is deleted; the system's brush is shared.
    if (brush) DeleteObject(brush);
    if (!picture_.Empty()) {
        // Only bitmaps are stretched. An icon is drawn at its own size even with stretch_ set.
        if (stretch_ && picture_.type == Picture::Type::Bitmap) {
            const SIZE size = picture_.Pixels();
            const HDC source = CreateCompatibleDC(dc);
            const HGDIOBJ before = SelectObject(source, picture_.handle);
            SetStretchBltMode(dc, HALFTONE);
            StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, size.cx, size.cy, SRCCOPY);
            SelectObject(source, before);
            DeleteDC(source);
        } else {
            picture_.Draw(dc, 0, 0);
        }
    }
    ReleaseDC(hwnd, dc);
    // FALSE asks for no erasing, which would wipe what was just drawn.
    InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace forms
