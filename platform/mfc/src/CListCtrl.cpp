/*
 * Wraps the list view messages for columns, items, selection, geometry and label editing. The
 * short overloads fill an LVCOLUMN, LVITEM or LVHITTESTINFO and pass it to the structure-based
 * calls or straight to the control. Structures start zeroed, and where a mask is used, only the
 * fields it names take effect.
 */
#include "mfc/CListCtrl.h"

#include <vector>

#include "WndTemp.h"

int CListCtrl::InsertColumn(int column, const LVCOLUMN* info) {
    return Int(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info));
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
    LVCOLUMN info{};
    info.mask = LVCF_FMT | LVCF_TEXT;
    info.fmt = format;
    // The structure's text pointer is not const because it also serves for reading; inserting does
    // not write through it.
    info.pszText = const_cast<LPSTR>(heading);
    // A value of -1 means not given: the mask bit stays clear and the control ignores the field.
    if (width != -1) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem != -1) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return InsertColumn(column, &info);
}

// With only LVIF_TEXT in the mask, the zeros for state, image and data are ignored.
int CListCtrl::InsertItem(int index, LPCTSTR text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM data) {
    LVITEM item{};
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text);
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = data;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text) {
    LVITEM item{};
    // The item index travels in the message's first parameter, so iItem can stay 0; only the
    // subitem is read from the structure.
    item.iSubItem = subItem;
    item.pszText = const_cast<LPSTR>(text);
    return Bool(LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

int CListCtrl::GetItemText(int index, int subItem, LPTSTR buffer, int size) const {
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = buffer;
    // Limits how much the control writes, including the terminating null.
    item.cchTextMax = size;
    return Int(LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    // The message gives no length: grow the buffer until the text fits with room left.
    std::vector<char> buffer(256);
    for (;;) {
        const int length = GetItemText(index, subItem, buffer.data(), static_cast<int>(buffer.size()));
        // A length of size - 1 may mean that the text was cut. With 256 bytes, 254 characters are
        // accepted, while 255 leads to another try with 512. A negative result becomes an empty
        // string.
        if (length < static_cast<int>(buffer.size()) - 1) return CString(buffer.data(), std::max(length, 0));
        buffer.resize(buffer.size() * 2);
    }
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    LVITEM item{};
    item.state = state;
    // Only bits in the mask change: a state of 0 with LVIS_SELECTED in the mask deselects the
    // item. An index of -1 applies the change to all items.
    item.stateMask = mask;
    return Bool(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
    // Zeroed, so the result is 0 if the control fills nothing in.
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}

// A position is the item index plus one, so that null ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    // Searching from -1 includes item 0; when nothing is selected, the result -1 becomes a null
    // position.
    const int first = GetNextItem(-1, LVNI_SELECTED);
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const {
    // Needs a non-null position. With items 2 and 5 selected the walk starts at 3; the first call
    // returns 2 and sets 6, the second returns 5 and sets null. The next item is found before
    // returning, so the caller may deselect the returned one without breaking the walk.
    const int index = static_cast<int>(reinterpret_cast<INT_PTR>(position)) - 1;
    const int next = GetNextItem(index, LVNI_SELECTED);
    position = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return index;
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
    // The rectangle is also an input: the control reads from its left field which part of the item
    // to measure.
    rect->left = static_cast<LONG>(code);
    return Bool(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

BOOL CListCtrl::GetSubItemRect(int index, int subItem, int area, CRect& rect) const {
    // Here the top field carries the subitem and the left field the wanted area; both are
    // overwritten by the result.
    rect.top = subItem;
    rect.left = area;
    return Bool(LVM_GETSUBITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect)));
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info{};
    info.pt = point;
    const int index = HitTest(&info);
    // The flags tell where the point lies even when no item was hit and the index is -1.
    if (flags) *flags = info.flags;
    return index;
}

CEdit* CListCtrl::EditLabel(int index) {
    const auto edit = reinterpret_cast<HWND>(SendMessage(LVM_EDITLABEL, static_cast<WPARAM>(index)));
    // Null when editing did not start, so callers must check before using the edit control.
    return edit ? mfc::detail::WndAs<CEdit>(edit) : nullptr;
}

CEdit* CListCtrl::GetEditControl() const {
    const auto edit = reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL));
    return edit ? mfc::detail::WndAs<CEdit>(edit) : nullptr;
}
