/*
 * Wraps the LB_ messages for both kinds of list box, with the items and selection kept by the
 * control. GetCurSel and SetCurSel serve single-selection lists, while SetSel, GetSelCount and
 * GetSelItems serve multi-selection ones; the wrong kind gives LB_ERR or a misleading index.
 */
#pragma once
// CListBox: single- and multi-selection list boxes.

#include "mfc/CWnd.h"

class CListBox : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_LISTBOX, nullptr, style, rect, parent, id);
    }
    // In a sorted list the returned index is where the text landed, not necessarily the end.
    int AddString(LPCTSTR text) { return Int(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    int InsertString(int index, LPCTSTR text) { return Int(LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text)); }
    // Later items move down by one, so delete several from the highest index to the lowest.
    int DeleteString(UINT index) { return Int(LB_DELETESTRING, static_cast<int>(index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    [[nodiscard]] int GetCount() const { return Int(LB_GETCOUNT); }
    [[nodiscard]] int GetCurSel() const { return Int(LB_GETCURSEL); }
    int SetCurSel(int index) { return Int(LB_SETCURSEL, index); }
    // No size is passed, so the buffer must already hold GetTextLen(index) + 1 characters.
    int GetText(int index, LPTSTR buffer) const { return Int(LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer)); }
    void GetText(int index, CString& text) const;
    [[nodiscard]] int GetTextLen(int index) const { return Int(LB_GETTEXTLEN, index); }
    int FindString(int startAfter, LPCTSTR text) const {
        return Int(LB_FINDSTRING, startAfter, reinterpret_cast<LPARAM>(text));
    }
    int FindStringExact(int startAfter, LPCTSTR text) const {
        return Int(LB_FINDSTRINGEXACT, startAfter, reinterpret_cast<LPARAM>(text));
    }
    int SelectString(int startAfter, LPCTSTR text) {
        return Int(LB_SELECTSTRING, startAfter, reinterpret_cast<LPARAM>(text));
    }
    int SetItemData(int index, DWORD_PTR data) { return Int(LB_SETITEMDATA, index, static_cast<LPARAM>(data)); }
    // Keeps the full pointer width, which Int would lose. An error also reads as -1, the same as
    // stored data of -1.
    [[nodiscard]] DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    [[nodiscard]] int GetTopIndex() const { return Int(LB_GETTOPINDEX); }
    int SetTopIndex(int index) { return Int(LB_SETTOPINDEX, index); }
    [[nodiscard]] int GetSel(int index) const { return Int(LB_GETSEL, index); }
    // The flag travels in wParam and the index in lParam; index -1 applies it to every item.
    int SetSel(int index, BOOL select = TRUE) { return Int(LB_SETSEL, select, index); }
    [[nodiscard]] int GetSelCount() const { return Int(LB_GETSELCOUNT); }
    // Returns how many indexes were written, at most maxItems, so size the array from GetSelCount.
    int GetSelItems(int maxItems, LPINT items) const {
        return Int(LB_GETSELITEMS, maxItems, reinterpret_cast<LPARAM>(items));
    }

private:
    // An int of -1 sign-extends to an all-ones WPARAM, which the control reads as -1 again.
    [[nodiscard]] int Int(UINT msg, int wParam = 0, LPARAM lParam = 0) const {
        return static_cast<int>(SendMessage(msg, static_cast<WPARAM>(wParam), lParam));
    }
};
