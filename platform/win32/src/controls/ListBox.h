#pragma once
// "ListBox": a list of texts with single selection (cur_sel) or, with
// LBS_MULTIPLESEL/LBS_EXTENDEDSEL, a selected flag per item. LBS_SORT keeps the
// texts sorted; LBS_NOTIFY sends LBN_SELCHANGE/LBN_DBLCLK on user actions. Adding
// past the capacity fails with LB_ERRSPACE (and LBN_ERRSPACE), as when memory runs out.

#include <cstddef>
#include <string>

#include "Internal.h"
#include "controls/ControlMetrics.h"
#include "controls/StringList.h"
#include "win32/Windows.h"

namespace win32::detail {

inline constexpr std::size_t kDefaultListBoxCapacity = 1'000'000;

struct ListBoxState final : WindowExtra {
    StringList list;
    int cur_sel = -1;  // single selection; -1 none
    int caret = -1;    // the item with the focus rectangle
    int top_index = 0;
    int item_height = kListItemHeight;
    int horizontal_extent = 0;  // pixels; with WS_HSCROLL a wider one scrolls
    int horizontal_pos = 0;     // pixels scrolled across, mirrored in the SB_HORZ bar
    std::size_t capacity = kDefaultListBoxCapacity;
    bool focused = false;

    [[nodiscard]] std::string Describe() const override;
};

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail
