#pragma once
// "ComboBox": CBS_DROPDOWNLIST (a list; the window text is the selected item),
// CBS_DROPDOWN and CBS_SIMPLE (an "Edit" child with id 1001 is the edit part; the
// combo's window text follows it). The drop-down list itself is state only
// (dropped); a presenter draws it below the control, dropped_width wide.

#include <string>

#include "Internal.h"
#include "controls/ControlMetrics.h"
#include "controls/StringList.h"
#include "win32/Windows.h"

namespace win32::detail {

inline constexpr int kComboEditId = 1001;
inline constexpr int kComboButtonWidth = 17;  // the drop-down arrow at the right

struct ComboBoxState final : WindowExtra {
    StringList list;
    int cur_sel = -1;
    int top_index = 0;
    bool dropped = false;
    int shown_rows = 0;     // of the open list, as the display shows it; 0 while unknown
    int dropped_width = 0;  // as set; the list is never narrower than the control
    int item_height = kListItemHeight;
    bool extended_ui = false;
    HWND edit = nullptr;        // the edit part; null for CBS_DROPDOWNLIST
    bool setting_text = false;  // the combo itself is changing the edit's text

    [[nodiscard]] std::string Describe() const override;
};

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// A user's pick of an item with the mouse: the list opens (CBN_DROPDOWN), the item
// is selected (CBN_SELCHANGE, CBN_SELENDOK) and the list closes (CBN_CLOSEUP).
void ComboBoxUserPick(HWND hwnd, int index);
// A user opens the list and closes it again without choosing (CBN_SELENDCANCEL).
void ComboBoxUserCancel(HWND hwnd);
// The display shows rows items of the open list: keys keep the selection among them.
void ComboBoxShownRows(HWND hwnd, int rows);

}  // namespace win32::detail
