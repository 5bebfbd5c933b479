#pragma once
// A window drawn frame after frame into one kept bitmap: a frame allocates nothing
// unless the window's size changed. Call on the thread that owns the window.

#include "win32/Canvas.h"
#include "win32/Windows.h"

namespace present {

class FrameCanvas {
public:
    FrameCanvas() = default;
    ~FrameCanvas();
    FrameCanvas(const FrameCanvas&) = delete;
    FrameCanvas& operator=(const FrameCanvas&) = delete;

    // The whole window as RenderWindow draws it; null for a bad or empty window.
    // With clip (window coordinates), only that part is drawn anew and the rest
    // keeps the last frame's pixels (all is drawn when the size changed). The
    // pixels stay valid until the next call.
    const win32::Canvas* Render(HWND hwnd, const RECT* clip = nullptr);

private:
    void Release();

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    SIZE size_{};
};

}  // namespace present
