#pragma once
// Fixed pixel metrics of the headless controls (the 8-point dialog font). Rows per
// page, item rectangles and hit tests all derive from these, so tests can compute
// them; a presenter with real fonts draws inside the same rectangles.

namespace win32::detail {

inline constexpr int kCharWidth = 6;              // average character width
inline constexpr int kListItemHeight = 13;        // list box and combo list rows
inline constexpr int kEditLineHeight = 13;        // multi-line edit lines
inline constexpr int kListViewHeaderHeight = 20;  // report-view column header
inline constexpr int kListViewRowHeight = 17;
inline constexpr int kListViewStateIconWidth = 16;  // check box in front of a label
inline constexpr int kTreeItemHeight = 16;
inline constexpr int kTreeDefaultIndent = 19;
inline constexpr int kTrackbarMargin = 8;  // channel ends inset from the sides

}  // namespace win32::detail
