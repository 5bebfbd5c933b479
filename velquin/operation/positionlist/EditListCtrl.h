#pragma once
// CEditListCtrl: a report-view list whose cells (all columns but the first) are
// edited in place. A click on a cell opens a CCellEdit exactly over it; when the
// edit loses the focus (a click elsewhere, a scroll, Enter or Esc) it sends the
// end-of-edit notification to the list's parent, which reflects it to the list,
// and the list stores the text (not after Esc). The first column has its own
// colours and is never edited. The list knows nothing of what its cells mean.
//
// CCellEdit admits only digits, '.', ',', '-' and backspace, widens itself to its
// text, and deletes itself once its window is gone (PostNcDestroy). At most one
// exists at a time in practice.

#include "mfc/Afx.h"

inline constexpr int kCellEditId = 4321;

class CEditListCtrl : public CListCtrl {
public:
    // The row under point (client coordinates), or -1, also for a point in column
    // 0; the column through column.
    int HitTestCell(CPoint point, int* column) const;
    // Opens the editor over the cell, scrolling the list sideways when the cell's
    // left edge is out of view; null when the cell cannot be edited.
    class CCellEdit* EditCell(int row, int column);

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnCustomDraw(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void TakeFocus();
    [[nodiscard]] int ColumnCount() const;  // the header's items
};

class CCellEdit : public CEdit {
public:
    CCellEdit(int item, int subItem, const CString& initialText);

    // Creates the edit over rect in the list (control id kCellEditId) with the
    // list's font and the initial text, all selected, and gives it the focus.
    BOOL Open(DWORD style, const RECT& rect, CWnd* list);

    BOOL PreTranslateMessage(MSG* msg) override;

    int Item;
    int SubItem;
    CString InitialText;
    int Cancelled = 0;  // 1 after Esc: the cell keeps its text

protected:
    // A press within the double-click time of the one that opened the edit keeps
    // the whole text selected; a later one places the caret.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    // Sends the end-of-edit notification, then destroys the window.
    void OnKillFocus(CWnd* newWnd);
    // The window is gone: the object deletes itself.
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    void WidenToText();

    bool m_Ending = false;    // the edit is being ended
    DWORD m_OpenedAt_ms = 0;  // message time of the press that opened the edit
};
