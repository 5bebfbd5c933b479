#pragma once
// The tree walk behind present::RenderWindow: positions, clipping, the frame, the
// painter of each window's class, and the pop-ups drawn last.

#include <string>
#include <vector>

#include "win32/Windows.h"

namespace present {

class WindowRenderer {
public:
    // dc's pixel (0, 0) shows the screen point origin.
    WindowRenderer(HDC dc, POINT origin) : dc_(dc), origin_(origin) {}

    // Draws hwnd and its visible descendants inside clip (DC coordinates).
    void Draw(HWND hwnd, const RECT& clip);
    // The open combo lists met during Draw.
    void DrawPopups(const RECT& clip);

private:
    [[nodiscard]] RECT ToDc(RECT screen) const;
    // Clips to visible and puts the DC's origin at client's corner (both DC
    // coordinates); returns the SaveDC level to restore.
    int EnterClient(const RECT& client, const RECT& visible);
    void PaintClient(HWND hwnd, const std::string& cls, const RECT& client, const RECT& visible);

    HDC dc_;
    POINT origin_;
    std::vector<HWND> droppedCombos_;
};

}  // namespace present
