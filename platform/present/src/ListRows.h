#pragma once
// Rows of text as list boxes and combo lists show them: the selected row in the
// highlight colours, the caret row with a focus rectangle.

#include <string>
#include <vector>

#include "win32/Windows.h"

namespace present {

struct ListRow {
    std::string text;
    bool selected = false;
    bool caret = false;  // drawn with the focus rectangle when the list has the focus
};

// Draws rows from the top of area, itemHeight each, clipped to area; their texts moved
// left by the pixels the list is scrolled across.
void PaintListRows(HDC dc, const RECT& area, const std::vector<ListRow>& rows, int itemHeight, bool enabled,
                   bool focused, COLORREF text, int scrolledAcross = 0);

}  // namespace present
