#pragma once
// The drop-down width of a page's lists: wide enough for their longest item.

#include "mfc/Afx.h"

// Sets the combo box's dropped width to its widest item text (in the page's font)
// plus two edges and 4 pixels, plus a scroll bar's width when the items do not fit
// into the dropped list's height.
void FitComboDropWidth(CComboBox& combo, const CWnd& page);
