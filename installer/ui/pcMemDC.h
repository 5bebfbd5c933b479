#pragma once
// A memory device context with its own bitmap: the progress bar's double buffer and the
// copy of its pictures. Sizes in pixels.

#include "forms/Picture.h"
#include "win32/Types.h"

namespace installer::ui {

class pcMemDC {
public:
    pcMemDC() = default;
    ~pcMemDC();
    pcMemDC(const pcMemDC&) = delete;
    pcMemDC& operator=(const pcMemDC&) = delete;

    // The context, made when there is none and both sizes are above 0, made anew at
    // the wanted size when the present one is narrower or lower; null when none.
    HDC hdc(int wantedWidth, int wantedHeight);
    [[nodiscard]] HDC hdc() const { return dc_; }
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    void SetWidth(int width);
    void SetHeight(int height);
    // Sized to the picture and holding a copy of it; an empty picture leaves none.
    void CreateFromPicture(const forms::Picture& picture);
    // Copies from the context; a width or height of 0 or less means the context's own.
    void Draw(HDC target, int sourceX, int sourceY, int width, int height, int destX, int destY) const;

private:
    void Make(int width, int height);
    void Free();
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ replaced_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Covers the destination rectangle with copies of the source (width x height from its
// top-left corner), row by row, the last copy of each row and column cut to fit.
void TileBlt(HDC target, const RECT& destination, HDC source, int sourceWidth, int sourceHeight);

}  // namespace installer::ui
