#pragma once
// A picture property (VB's StdPicture): a bitmap or an icon handle, not owned, with
// its size in HIMETRIC (0.01 mm) as VB reports it: pixels x 2540 / 96.

#include "win32/Types.h"

namespace forms {

struct Picture {
    enum class Type { None, Bitmap, Icon };
    Type type = Type::None;
    HANDLE handle = nullptr;  // HBITMAP or HICON

    static Picture FromBitmap(HBITMAP bitmap) { return {bitmap ? Type::Bitmap : Type::None, bitmap}; }
    static Picture FromIcon(HICON icon) { return {icon ? Type::Icon : Type::None, icon}; }
    bool Empty() const { return type == Type::None || handle == nullptr; }
    SIZE Pixels() const;  // 0 x 0 when empty
    int HimetricWidth() const;
    int HimetricHeight() const;
    // Draws the picture with its top-left corner at x, y (an icon with its mask).
    void Draw(HDC dc, int x, int y) const;
};

}  // namespace forms
