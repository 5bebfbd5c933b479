/*
 * Drives a list-view window by turning calls into LVM_ messages. The inline members cast their
 * arguments into WPARAM and LPARAM; most go through the private helpers Int and Bool, which settle
 * how the result is read, while states, colours and styles use SendMessage directly because they
 * are unsigned. The class adds no fields: rows, columns and selection live in the control, so the
 * window must exist before the other members have an effect. Selected rows are walked with
 * GetFirstSelectedItemPosition, then GetNextSelectedItem until the cursor is null.
 */
#pragma once
// CListCtrl: a list view (report view is what the programs use).

#include "mfc/CEdit.h"
#include "mfc/CWnd.h"

// Only declared here, so a POSITION can be stored, tested for null and passed back, but not
// dereferenced.
struct MfcPosition;
using POSITION = MfcPosition*;  // an iteration cursor: null at the end

class CListCtrl : public CWnd {
public:
    using CWnd::Create;
    // The using line keeps the base overloads visible, which this one would otherwise hide. The
    // style is passed unchanged, so the caller has to include LVS_REPORT to get columns.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
    }
    // --- columns ---
    int InsertColumn(int column, const LVCOLUMN* info);
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column) { return Bool(LVM_DELETECOLUMN, static_cast<WPARAM>(column)); }
    // The width travels in the low 16 bits of LPARAM; LVSCW_AUTOSIZE, which is -1, is sent as
    // 0xFFFF.
    BOOL SetColumnWidth(int column, int cx) {
        return Bool(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(cx, 0));
    }
    [[nodiscard]] int GetColumnWidth(int column) const { return Int(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)); }
    // --- items ---
    int InsertItem(const LVITEM* item) { return Int(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)); }
    int InsertItem(int index, LPCTSTR text);
    int InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM data);
    // Later rows move up by one, so delete several from the highest index down: deleting 1 and
    // then 2 removes the original rows 1 and 3.
    BOOL DeleteItem(int index) { return Bool(LVM_DELETEITEM, static_cast<WPARAM>(index)); }
    BOOL DeleteAllItems() { return Bool(LVM_DELETEALLITEMS); }
    [[nodiscard]] int GetItemCount() const { return Int(LVM_GETITEMCOUNT); }
    void SetItemCount(int count) { SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count)); }
    // The caller sets mask, iItem and iSubItem first; for text, also pszText and cchTextMax.
    BOOL GetItem(LVITEM* item) const { return Bool(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)); }
    BOOL SetItem(const LVITEM* item) { return Bool(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)); }
    BOOL SetItemText(int index, int subItem, LPCTSTR text);
    [[nodiscard]] CString GetItemText(int index, int subItem) const;
    int GetItemText(int index, int subItem, LPTSTR buffer, int size) const;
    BOOL SetItemState(int index, UINT state, UINT mask);  // index -1: every item
    [[nodiscard]] UINT GetItemState(int index, UINT mask) const {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
    }
    BOOL SetItemData(int index, DWORD_PTR data);
    [[nodiscard]] DWORD_PTR GetItemData(int index) const;
    // The search starts after start, so -1 includes row 0. It returns -1 when nothing matches, and
    // feeding each result back in visits the matches in order.
    [[nodiscard]] int GetNextItem(int start, int flags) const {
        return Int(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0));
    }
    [[nodiscard]] UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    [[nodiscard]] POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;  // the item at position; moves on
    // --- view ---
    BOOL EnsureVisible(int index, BOOL partialOK) {
        return Bool(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOK);
    }
    [[nodiscard]] int GetTopIndex() const { return Int(LVM_GETTOPINDEX); }
    [[nodiscard]] int GetCountPerPage() const { return Int(LVM_GETCOUNTPERPAGE); }
    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    BOOL GetSubItemRect(int index, int subItem, int area, CRect& rect) const;
    // The caller fills info->pt in client coordinates; -1 means that no item was hit, and
    // info->flags tells where the point fell.
    int HitTest(LVHITTESTINFO* info) const { return Int(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)); }
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* info) { return Int(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info)); }
    // The sizes are distances to move by, not target positions, and may be negative.
    BOOL Scroll(CSize size) { return Bool(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy); }
    CEdit* EditLabel(int index);
    [[nodiscard]] CEdit* GetEditControl() const;
    // The zero WPARAM means no mask, so the whole set of extended styles is replaced. To add one,
    // combine it with GetExtendedStyle() first. The previous set is returned.
    DWORD SetExtendedStyle(DWORD style) {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
    }
    [[nodiscard]] DWORD GetExtendedStyle() const {
        return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
    }
    BOOL SetBkColor(COLORREF color) { return Bool(LVM_SETBKCOLOR, 0, color); }
    [[nodiscard]] COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
    BOOL SetTextColor(COLORREF color) { return Bool(LVM_SETTEXTCOLOR, 0, color); }
    [[nodiscard]] COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
    BOOL SetTextBkColor(COLORREF color) { return Bool(LVM_SETTEXTBKCOLOR, 0, color); }
    [[nodiscard]] COLORREF GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
    // The message takes data in WPARAM and the function in LPARAM, the reverse of this parameter
    // order. The callback receives the item data of two rows, not their indexes, so set that data
    // before sorting.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
        return Bool(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare));
    }

private:
    [[nodiscard]] int Int(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return static_cast<int>(SendMessage(msg, wParam, lParam));
    }
    // Comparing with zero, rather than casting, keeps a result whose low 32 bits are zero from
    // reading as FALSE: 0x100000000 gives 1 here but would be cut to 0.
    [[nodiscard]] BOOL Bool(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessage(msg, wParam, lParam) != 0;
    }
};
