#pragma once
// Texts a user cannot read whole: a control's text wider (or, wrapped, taller) than
// the part of the control that shows it, a check box's square cut by its control, and
// tree labels that run past the tree's right edge. Sizes are measured as the presenter
// draws: with the control's own font and the painters' margins.

#include <string>
#include <vector>

#include "win32/Windows.h"

namespace velquin_present {

struct ClippedText {
    int id = 0;
    std::string text;
    SIZE needed{};  // pixels
    SIZE room{};
};

// "id 1307 "Set as preset value": needs 96 x 13, has 84 x 12".
std::string Describe(const ClippedText& clipped);

// The visible controls under window (through visible child dialogs) that cut their
// text. Edits and combo boxes scroll their text and are not looked at.
std::vector<ClippedText> ClippedTexts(HWND window);

// The items of a drop-down list combo box wider than its field, which shows the
// chosen one (Edit-style combos scroll their text and are not looked at).
std::vector<ClippedText> CutComboItems(HWND combo);

// The labels of the tree's items (every item, its parents expanded first as a user
// does) whose text ends past the tree's client area.
std::vector<ClippedText> CutTreeLabels(HWND tree);

}  // namespace velquin_present
