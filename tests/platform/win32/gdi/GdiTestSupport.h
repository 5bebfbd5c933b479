#pragma once
// A memory DC with a colour bitmap to draw on, and helpers to read it back.

#include <string>
#include <vector>

#include "win32/Canvas.h"
#include "win32/Gdi.h"

namespace gditest {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class MemoryCanvas {
public:
    MemoryCanvas(int width, int height, COLORREF fill = kWhite)
        : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(width, height, 1, 32, nullptr)) {
        old_ = SelectObject(dc_, bitmap_);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT all{0, 0, width, height};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~MemoryCanvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    const win32::Canvas& canvas() const { return *win32::DcCanvas(dc_); }
    COLORREF at(int x, int y) const { return canvas().Pixel(x, y); }
    int count(COLORREF color) const {
        return win32::CountPixels(canvas(), RECT{0, 0, canvas().Width(), canvas().Height()}, color);
    }
    int ink() const {
        return win32::CountOtherPixels(canvas(), RECT{0, 0, canvas().Width(), canvas().Height()}, kWhite);
    }
    // Copies the bitmap's top-left width x height pixels to (x, y) through a memory
    // DC, as a program shows a picture.
    void show(HBITMAP picture, int x, int y, int width, int height) const {
        HDC source = CreateCompatibleDC(dc_);
        HGDIOBJ old = SelectObject(source, picture);
        BitBlt(dc_, x, y, width, height, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    // The whole canvas as rows of '.' (white), '#' (ink) and '?' (other colours).
    std::string picture(COLORREF ink = kBlack) const {
        std::string out;
        for (const std::string& row :
             win32::Picture(canvas(), RECT{0, 0, canvas().Width(), canvas().Height()}, kWhite, ink)) {
            out += row + "\n";
        }
        return out;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// Selects an object for the life of the guard and deletes it afterwards.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
    ~Selected() {
        SelectObject(dc_, old_);
        DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ old_;
};

}  // namespace gditest
