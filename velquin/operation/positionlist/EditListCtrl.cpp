/*
 * Lets the user edit the cells of a report list in place. A press goes through OnLButtonDown and
 * HitTestCell to EditCell, which lays a CCellEdit over the cell. When that edit loses the focus,
 * it sends LVN_ENDLABELEDIT to the list's parent, MFC reflects it to the list, and OnEndLabelEdit
 * stores the text. Code that has to end an edit therefore just gives the list the focus.
 */
#include "velquin/operation/positionlist/EditListCtrl.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CEditListCtrl, CListCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, &CEditListCtrl::OnEndLabelEdit)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CEditListCtrl::OnCustomDraw)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CCellEdit, CEdit)
ON_WM_LBUTTONDOWN()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kNumberText = RGB(0, 0, 192);
constexpr int kMinEditableWidth = 5;
constexpr int kWidenMargin = 5;

// Judges one typed character by itself, not the number as a whole. Backspace arrives as a
// character too and has to pass, or it would delete nothing.
bool Admitted(UINT ch) { return (ch >= '0' && ch <= '9') || ch == '.' || ch == ',' || ch == '-' || ch == VK_BACK; }

}  // namespace

// ---- CEditListCtrl --------------------------------------------------------------

void CEditListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    CListCtrl::OnLButtonDown(flags, point);
    int column = 0;
    const int row = HitTestCell(point, &column);
    // Column 0 and presses beside the cells open no edit.
    if (row < 0 || column < 1) return;
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (GetStyle() & LVS_EDITLABELS) EditCell(row, column);
}

int CEditListCtrl::HitTestCell(CPoint point, int* column) const {
    *column = 0;
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT) return HitTest(point);
    const int top = GetTopIndex();
    // GetCountPerPage counts only rows that show in full, so the range takes in one more for a row
    // cut off at the bottom: top 10 with 8 per page gives rows 10 to 18. In an empty list last is
    // -1 and the loop does not run.
    const int last = std::min(top + GetCountPerPage(), GetItemCount() - 1);
    const int columns = ColumnCount();
    for (int row = top; row <= last; ++row) {
        CRect bounds;
        GetItemRect(row, &bounds, LVIR_BOUNDS);
        if (!bounds.PtInRect(point)) continue;
        int left = bounds.left;
        for (int c = 0; c < columns; ++c) {
            const int width = GetColumnWidth(c);
            // Both borders count, and the left column wins a shared one: with widths 50 and 80
            // from 0, x = 50 is column 0 and x = 51 column 1.
            if (point.x >= left && point.x <= left + width) {
                *column = c;
                return c == 0 ? -1 : row;
            }
            left += width;
        }
    }
    return -1;
}

CCellEdit* CEditListCtrl::EditCell(int row, int column) {
    if (!EnsureVisible(row, TRUE)) return nullptr;
    if (column >= ColumnCount() || GetColumnWidth(column) < kMinEditableWidth) return nullptr;
    int offset = 0;
    for (int c = 0; c < column; ++c) offset += GetColumnWidth(c);
    CRect rect;
    GetItemRect(row, &rect, LVIR_BOUNDS);
    CRect client;
    GetClientRect(&client);
    // A cell that starts outside the client area is scrolled to its left edge first. With
    // rect.left -120 and offset 100 the cell starts at -20: the list scrolls by -20, rect.left
    // becomes -100, and adding the offset further down gives 0.
    if (rect.left + offset < 0 || rect.left + offset > client.right) {
        Scroll(CSize(rect.left + offset, 0));
        rect.left -= rect.left + offset;
    }
    LVCOLUMN info{};
    info.mask = LVCF_FMT;
    SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
    const int format = info.fmt & LVCFMT_JUSTIFYMASK;
    const DWORD align = format == LVCFMT_RIGHT ? ES_RIGHT : format == LVCFMT_CENTER ? ES_CENTER : ES_LEFT;
    rect.top -= 1;
    rect.bottom -= 1;
    rect.left += offset;
    // A wide column's edit stops at the list's client edge.
    rect.right = std::min(rect.left + GetColumnWidth(column) - 1, static_cast<int>(client.right));
    auto* edit = new CCellEdit(row, column, GetItemText(row, column));
    if (!edit->Open(align | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, this)) {
        delete edit;  // no window, so nothing deletes it
        return nullptr;
    }
    return edit;  // owned by itself: it deletes itself when its window goes
}

// Without a header the count is 0, so HitTestCell finds no cell and EditCell opens none.
int CEditListCtrl::ColumnCount() const {
    const auto header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    return header ? static_cast<int>(::SendMessage(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// Called before scrolling: an open edit loses the focus here, stores its text and goes, instead of
// staying behind while its cell moves away.
void CEditListCtrl::TakeFocus() {
    if (GetFocus() != this) SetFocus();
}

void CEditListCtrl::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    TakeFocus();
    CListCtrl::OnHScroll(code, pos, bar);
}

void CEditListCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    TakeFocus();
    CListCtrl::OnVScroll(code, pos, bar);
}

void CEditListCtrl::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    // A null text means the edit was cancelled, and the cell keeps its value.
    if (info->item.pszText) SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText);
    *result = 0;
}

void CEditListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    // Each stage has to ask for the next one: without the two notify results the subitem stage
    // never comes and the colours are not set.
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT: *result = CDRF_NOTIFYITEMDRAW; break;
        case CDDS_ITEMPREPAINT: *result = CDRF_NOTIFYSUBITEMDRAW; break;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            if (draw->iSubItem == 0) {
                draw->clrText = kNumberText;
                draw->clrTextBk = ::GetSysColor(COLOR_BTNFACE);
            } else {
                // Set explicitly, because the colours given to column 0 would otherwise carry over
                // to the cells after it.
                draw->clrText = RGB(0, 0, 0);
                draw->clrTextBk = RGB(255, 255, 255);
            }
            break;
        default: break;
    }
}

// ---- CCellEdit ------------------------------------------------------------------

CCellEdit::CCellEdit(int item, int subItem, const CString& initialText)
    : Item(item), SubItem(subItem), InitialText(initialText) {}

BOOL CCellEdit::Open(DWORD style, const RECT& rect, CWnd* list) {
    if (!Create(style, rect, list, kCellEditId)) return FALSE;
    m_OpenedAt_ms = ::GetMessageTime();  // the press that opens it
    SetFont(list->GetFont());
    SetWindowText(InitialText);
    // The edit ends by losing the focus, so it has to get it here.
    SetFocus();
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
    return TRUE;
}

// TranslateMessage makes the WM_CHAR on which OnChar ends the edit for Enter and Esc.
BOOL CCellEdit::PreTranslateMessage(MSG* msg) {
    // Enter and Esc end the edit here, not the dialog; Delete stays with the edit.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE ||
                                       msg->wParam == VK_DELETE || ::GetKeyState(VK_CONTROL))) {
        ::TranslateMessage(msg);
        ::DispatchMessage(msg);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}

void CCellEdit::OnLButtonDown(UINT flags, CPoint point) {
    // The press lands here when it is the second of a double click on the cell: the
    // text stays selected, so that what is typed replaces the cell's value.
    if (::GetMessageTime() - m_OpenedAt_ms <= ::GetDoubleClickTime()) {
        SetSel(0, -1);
        return;
    }
    CEdit::OnLButtonDown(flags, point);
}

void CCellEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_ESCAPE || ch == VK_RETURN) {
        // Cancelled has to be set before the focus moves: SetFocus runs OnKillFocus at once, which
        // reads it and destroys the window, and PostNcDestroy then deletes this object. No member
        // may be touched after that call.
        if (ch == VK_ESCAPE) Cancelled = 1;
        if (CWnd* list = GetParent()) list->SetFocus();  // ends the edit
        return;
    }
    if (!Admitted(ch)) return;
    // The character goes in first, so that the new text is what gets measured.
    CEdit::OnChar(ch, repeat, flags);
    WidenToText();
}

void CCellEdit::WidenToText() {
    CWnd* list = GetParent();
    if (!list) return;
    CString text;
    GetWindowText(text);
    // A new device context starts with the system font; the list's font, which Open gave the edit,
    // has to be selected for the width to be right.
    CClientDC dc(this);
    CFont* old = dc.SelectObject(list->GetFont());
    const CSize size = dc.GetTextExtent(text);
    dc.SelectObject(old);
    CRect client;
    GetClientRect(&client);
    // The edit only grows; deleting text does not narrow it.
    if (client.Width() >= size.cx + kWidenMargin) return;
    CRect rect;
    GetWindowRect(&rect);
    list->ScreenToClient(&rect);
    CRect listClient;
    list->GetClientRect(&listClient);
    // A text 60 wide in an edit 50 wide gives a width of 65, unless the list's client area ends
    // sooner.
    rect.right = std::min(rect.left + size.cx + kWidenMargin, static_cast<int>(listClient.right));
    MoveWindow(&rect);
}

void CCellEdit::OnKillFocus(CWnd* newWnd) {
    CEdit::OnKillFocus(newWnd);
    // Destroying the focused edit below takes the focus from it once more.
    if (m_Ending) return;
    m_Ending = true;
    CWnd* list = GetParent();
    CString text;
    GetWindowText(text);
    if (list) {
        NMLVDISPINFO info{};
        // MFC reflects the notification to the window named here, which is how it gets to the list
        // and not to this edit.
        info.hdr.hwndFrom = list->m_hWnd;
        info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        info.hdr.code = LVN_ENDLABELEDIT;
        info.item.mask = LVIF_TEXT;
        info.item.iItem = Item;
        info.item.iSubItem = SubItem;
        // The pointer into the local text is good only during the SendMessage below, so a receiver
        // has to copy the text.
        info.item.pszText = Cancelled ? nullptr : const_cast<LPTSTR>(static_cast<LPCTSTR>(text));
        info.item.cchTextMax = text.GetLength();
        if (CWnd* parent = list->GetParent())
            parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(list->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
    }
    // Has to stay last, since the object is deleted before this call returns.
    DestroyWindow();
}

// The object therefore has to come from new, as in EditCell.
void CCellEdit::PostNcDestroy() { delete this; }
