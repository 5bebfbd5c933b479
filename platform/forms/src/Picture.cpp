#include "forms/Picture.h"

#include "win32/Gdi.h"

namespace forms {

namespace {

int Himetric(int pixels) { return (pixels * 2540 + 48) / 96; }

}  // namespace

SIZE Picture::Pixels() const {
    if (Empty()) return SIZE{0, 0};
    if (type == Type::Bitmap) {
        BITMAP info{};
        if (!GetObject(handle, sizeof info, &info)) return SIZE{0, 0};
        return SIZE{info.bmWidth, info.bmHeight};
    }
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(handle), &info)) return SIZE{0, 0};
    BITMAP bits{};
    GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bits, &bits);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return SIZE{bits.bmWidth, info.hbmColor ? bits.bmHeight : bits.bmHeight / 2};
}

int Picture::HimetricWidth() const { return Himetric(Pixels().cx); }
int Picture::HimetricHeight() const { return Himetric(Pixels().cy); }

void Picture::Draw(HDC dc, int x, int y) const {
    if (Empty()) return;
    if (type == Type::Icon) {
        DrawIconEx(dc, x, y, static_cast<HICON>(handle), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    const SIZE size = Pixels();
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ before = SelectObject(source, handle);
    BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    SelectObject(source, before);
    DeleteDC(source);
}

}  // namespace forms
