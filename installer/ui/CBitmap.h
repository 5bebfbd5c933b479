#pragma once
// Turns decoded pixel bytes into a device-independent bitmap and draws it into a
// picture box, where it stays as the box's picture.

#include <cstdint>
#include <span>

#include "PictureBox.h"
#include "win32/Types.h"

namespace installer::ui {

enum class RowOrder { TopDown, BottomUp };

struct TwipSize {
    int width = 0;
    int height = 0;
};

class CBitmap {
public:
    CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;
    ~CBitmap();

    // pixels: height rows of width pixels, unpadded, BGR (24) or BGRA (32). The
    // bitmap becomes the pending one, replacing one not yet drawn.
    void CreateBitmapFromBits(std::span<const std::uint8_t> pixels, int width, int height, RowOrder order,
                              int bitsPerPixel);

    // Clears and (unless keepSize) sizes the box to width x height pixels inside
    // its border, copies the pending bitmap to x, y, deletes it and keeps the
    // drawing as the box's picture.
    void DrawBitmapToPicture(int width, int height, PictureBox& box, int x, int y, bool keepSize);

    [[nodiscard]] bool HasPendingBitmap() const { return pending_ != nullptr; }

    // With the screen's twips per pixel: multiplies, or divides and rounds.
    static TwipSize PixelsToTwips(int width, int height);
    static TwipSize TwipsToPixels(int width, int height);

private:
    void DeletePending();

    HBITMAP pending_ = nullptr;
};

}  // namespace installer::ui
