#pragma once
// Driving the built-in controls from tests as a user does: each action sends the
// mouse and key messages a real user's action sends (so notifications come in
// Win32's order), and readers give the controls' contents as plain values.
//
// Every function acts on a control of the calling thread; a control of the wrong
// class, or an item or text that is not there, throws std::runtime_error.

#include <optional>
#include <string>
#include <vector>

#include "win32/Windows.h"

namespace win32test {

enum class MouseButton { Left, Right };

// ---- Combo box ---------------------------------------------------------------------
// Opens the list, clicks the item, the list closes: CBN_DROPDOWN, CBN_SELCHANGE,
// CBN_SELENDOK, CBN_CLOSEUP. By text: the item equal to it, any case.
void PickComboItem(HWND combo, int index);
void PickComboItem(HWND combo, const std::string& text);
// Opens the list and closes it without choosing: CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP.
void CancelComboDropDown(HWND combo);
// Types into the edit part (CBS_DROPDOWN, CBS_SIMPLE) over its whole text, a key at a
// time: CBN_EDITUPDATE and CBN_EDITCHANGE per character.
void TypeComboText(HWND combo, const std::string& text);
std::vector<std::string> ComboItems(HWND combo);

// ---- List box ----------------------------------------------------------------------
// Clicks the item (scrolled into view first); double_click adds LBN_DBLCLK.
void PickListItem(HWND list, int index, bool double_click = false);
void PickListItem(HWND list, const std::string& text, bool double_click = false);
std::vector<std::string> ListItems(HWND list);
// Items beyond the capacity fail with LB_ERRSPACE, as when memory runs out.
void SetListBoxCapacity(HWND list, std::size_t capacity);

// ---- List view ---------------------------------------------------------------------
// Clicks the centre of the cell (scrolled into view first): selection as Win32 does
// it (a click outside column 0 selects only with LVS_EX_FULLROWSELECT), then NM_CLICK
// or NM_RCLICK naming the item and sub-item.
void ClickListViewItem(HWND list, int item, int sub_item = 0, MouseButton button = MouseButton::Left);
void DoubleClickListViewItem(HWND list, int item, int sub_item = 0);
void ClickListViewCheckBox(HWND list, int item);  // LVS_EX_CHECKBOXES
void ClickListViewColumn(HWND list, int column);  // LVN_COLUMNCLICK
// Edits item's label in place: LVM_EDITLABEL, types text over the old one and
// presses Enter; nullopt presses Esc instead. False if the edit did not open
// (LVN_BEGINLABELEDIT refused it).
bool EditListViewLabel(HWND list, int item, const std::optional<std::string>& text);
// Gives the list view the focus and presses a key through the message loop.
void ListViewKey(HWND list, UINT vk);
std::string ListViewText(HWND list, int item, int sub_item = 0);
std::vector<std::vector<std::string>> ListViewRows(HWND list);  // every item, every column
std::vector<int> ListViewSelection(HWND list);

// ---- Tree view ---------------------------------------------------------------------
// Clicks the item's label (its parents expanded and scrolled into view first):
// NM_CLICK, then the selection by mouse (TVN_SELCHANGING/TVN_SELCHANGED, TVC_BYMOUSE).
void SelectTreeItem(HWND tree, HTREEITEM item);
void SelectTreeItem(HWND tree, const std::vector<std::string>& path);
// The item at a path of texts from the top (any case); null if there is none.
HTREEITEM FindTreeItem(HWND tree, const std::vector<std::string>& path);
// Double-clicks the item: expands or collapses it with notifications.
void ToggleTreeItem(HWND tree, HTREEITEM item);
std::string TreeItemText(HWND tree, HTREEITEM item);
// Every item in order, two spaces of indent per level, "[+]"/"[-]" before items that
// have children (collapsed/expanded) and "*" after the selected one.
std::vector<std::string> TreeItems(HWND tree);

// ---- Trackbar ----------------------------------------------------------------------
// Drags the thumb to pos: WM_HSCROLL/WM_VSCROLL with TB_THUMBTRACK, TB_THUMBPOSITION
// and TB_ENDTRACK.
void MoveTrackbar(HWND trackbar, int pos);

}  // namespace win32test
