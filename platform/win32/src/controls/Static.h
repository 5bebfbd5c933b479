#pragma once
// "Static": a text, a bitmap or an icon. Alignment and kind are in the style
// (SS_LEFT/CENTER/RIGHT, SS_BITMAP, SS_ICON); the text is the window text.

#include <string>

#include "Internal.h"
#include "win32/Windows.h"

namespace win32::detail {

struct StaticState final : WindowExtra {
    HANDLE image = nullptr;  // STM_SETIMAGE/STM_SETICON; not owned
    UINT image_type = 0;     // IMAGE_BITMAP or IMAGE_ICON

    [[nodiscard]] std::string Describe() const override;
};

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
