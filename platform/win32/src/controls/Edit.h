#pragma once
// "Edit": single-line and multi-line (ES_MULTILINE, lines end in "\r\n") text
// entry. The text is the window text; this holds the selection and the rest.
//
// Notifications follow Win32: a user's change and EM_REPLACESEL send EN_UPDATE then
// EN_CHANGE; WM_SETTEXT sends them for a single-line edit only. Typing past the limit
// is refused with EN_MAXTEXT; WM_SETTEXT is not limited.

#include <string>

#include "Internal.h"
#include "win32/Windows.h"

namespace win32::detail {

inline constexpr UINT kDefaultEditLimit = 30000;

struct EditState final : WindowExtra {
    int anchor = 0;  // where the selection started
    int caret = 0;   // the caret; the selection lies between anchor and caret
    UINT limit = kDefaultEditLimit;
    bool modified = false;
    bool focused = false;
    int first_visible_line = 0;  // multi-line only
    char password_char = '*';    // shown instead of each character with ES_PASSWORD

    [[nodiscard]] int SelStart() const { return anchor < caret ? anchor : caret; }
    [[nodiscard]] int SelEnd() const { return anchor < caret ? caret : anchor; }
    [[nodiscard]] std::string Describe() const override;
};

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
