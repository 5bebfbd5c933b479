#pragma once
// A picture property (VB's StdPicture): a bitmap or an icon handle, not owned, with
// its size in HIMETRIC (0.01 mm) as VB reports it: pixels x 2540 / 96.

#include <cstddef>
#include <memory>
#include <string>

#include "win32/Types.h"

class IPicture;

namespace forms {

struct Picture {
    enum class Type { None, Bitmap, Icon };
    Type type = Type::None;
    HANDLE handle = nullptr;  // HBITMAP or HICON

    static Picture FromBitmap(HBITMAP bitmap) { return {bitmap ? Type::Bitmap : Type::None, bitmap}; }
    static Picture FromIcon(HICON icon) { return {icon ? Type::Icon : Type::None, icon}; }
    [[nodiscard]] bool Empty() const { return type == Type::None || handle == nullptr; }
    [[nodiscard]] SIZE Pixels() const;  // 0 x 0 when empty
    [[nodiscard]] int HimetricWidth() const;
    [[nodiscard]] int HimetricHeight() const;
    // Draws the picture with its top-left corner at x, y (an icon with its mask).
    void Draw(HDC dc, int x, int y) const;
};

// A picture object that owns what it shows (VB's StdPicture, as LoadPicture and
// loading from memory hand it out): copies share it, the last one frees it.
class StdPicture {
public:
    StdPicture() = default;
    explicit StdPicture(IPicture* picture);  // takes over the caller's reference
    [[nodiscard]] bool Empty() const { return !picture_; }
    [[nodiscard]] Picture Get() const;  // what a control shows; valid while a copy of this lives
    [[nodiscard]] HPALETTE hPal() const;

private:
    std::shared_ptr<IPicture> picture_;
};

// The picture in a file (a Windows path): a bitmap, icon, JPEG or GIF, told by its
// content; empty when the file cannot be read or holds no such picture.
StdPicture LoadPicture(const std::string& path);
// The same from bytes in memory, copied into movable global memory and loaded from a
// stream over it that frees the memory; empty when any step fails.
StdPicture LoadPictureFromMemory(const void* bytes, std::size_t size);

}  // namespace forms
