#pragma once
// "msctls_progress32": a position inside a range, always clamped to it.

#include <string>

#include "Internal.h"
#include "win32/Windows.h"

namespace win32::detail {

struct ProgressState final : WindowExtra {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    int state = 1;         // PBST_NORMAL, PBST_ERROR, PBST_PAUSED
    bool marquee = false;  // PBM_SETMARQUEE on
    int marqueeMs = 0;
    COLORREF bar_color = CLR_DEFAULT;  // CLR_DEFAULT: the system highlight colour
    COLORREF bk_color = CLR_DEFAULT;   // CLR_DEFAULT: the system face colour

    [[nodiscard]] std::string Describe() const override;
};

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
