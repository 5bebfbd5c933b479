#pragma once
// "Button": push buttons, check boxes (two and three states), radio buttons, group
// boxes, push-like and image buttons. The kind is the style's BS_TYPEMASK part.

#include <string>

#include "Internal.h"
#include "win32/Windows.h"

namespace win32::detail {

struct ButtonState final : WindowExtra {
    UINT check = BST_UNCHECKED;  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
    bool pushed = false;         // drawn pressed (mouse or space held, BM_SETSTATE)
    bool focused = false;
    HANDLE image = nullptr;  // BM_SETIMAGE; not owned
    UINT image_type = 0;     // IMAGE_BITMAP or IMAGE_ICON
    bool shield = false;     // BCM_SETSHIELD: the elevation shield before the caption

    [[nodiscard]] std::string Describe() const override;
};

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The button kind of a style (BS_PUSHBUTTON ... BS_OWNERDRAW).
DWORD ButtonType(DWORD style);
bool IsCheckType(DWORD type);  // check boxes and radio buttons

}  // namespace win32::detail
