/*
 * Wraps the CB_ messages; the items, their data and the selection live in the control, and this
 * class adds no fields. Most calls go through Int, which narrows the result to int, so CB_ERR
 * arrives as -1. Indexes are zero-based and shift when items are inserted or deleted.
 */
#pragma once
// CComboBox: drop-down lists and combos with an edit part.

#include "mfc/CWnd.h"

class CComboBox : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_COMBOBOX, nullptr, style, rect, parent, id);
    }
    // A sorted combo may place the text anywhere, so use the returned index for SetItemData.
    int AddString(LPCTSTR text) { return Int(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    // Index -1 appends; unlike AddString this does not sort.
    int InsertString(int index, LPCTSTR text) { return Int(CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text)); }
    int DeleteString(UINT index) { return Int(CB_DELETESTRING, index); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    [[nodiscard]] int GetCount() const { return Int(CB_GETCOUNT); }
    [[nodiscard]] int GetCurSel() const { return Int(CB_GETCURSEL); }
    // Index -1 clears the selection and returns CB_ERR even though it worked.
    int SetCurSel(int index) { return Int(CB_SETCURSEL, index); }
    // The buffer needs GetLBTextLen(index) + 1 characters, for the terminator.
    int GetLBText(int index, LPTSTR buffer) const { return Int(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer)); }
    void GetLBText(int index, CString& text) const;
    [[nodiscard]] int GetLBTextLen(int index) const { return Int(CB_GETLBTEXTLEN, index); }
    // Matches a prefix, starting after startAfter and wrapping round; -1 searches from the top.
    int FindString(int startAfter, LPCTSTR text) const {
        return Int(CB_FINDSTRING, startAfter, reinterpret_cast<LPARAM>(text));
    }
    int FindStringExact(int startAfter, LPCTSTR text) const {
        return Int(CB_FINDSTRINGEXACT, startAfter, reinterpret_cast<LPARAM>(text));
    }
    int SelectString(int startAfter, LPCTSTR text) {
        return Int(CB_SELECTSTRING, startAfter, reinterpret_cast<LPARAM>(text));
    }
    int SetItemData(int index, DWORD_PTR data) { return Int(CB_SETITEMDATA, index, static_cast<LPARAM>(data)); }
    // Skips Int because item data is pointer-sized and a cast to int would cut a 64-bit pointer.
    [[nodiscard]] DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetDroppedWidth(UINT width) { return Int(CB_SETDROPPEDWIDTH, static_cast<int>(width)); }
    [[nodiscard]] int GetDroppedWidth() const { return Int(CB_GETDROPPEDWIDTH); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    [[nodiscard]] BOOL GetDroppedState() const { return Int(CB_GETDROPPEDSTATE); }
    BOOL LimitText(int maxChars) { return Int(CB_LIMITTEXT, maxChars); }
    BOOL SetEditSel(int start, int end) { return Int(CB_SETEDITSEL, 0, MAKELPARAM(start, end)); }

private:
    [[nodiscard]] int Int(UINT msg, int wParam = 0, LPARAM lParam = 0) const {
        return static_cast<int>(SendMessage(msg, static_cast<WPARAM>(wParam), lParam));
    }
};
