/*
 * Copies an entry's text into a CString sized beforehand; an invalid index empties it.
 */
#include "mfc/CListBox.h"

void CListBox::GetText(int index, CString& text) const {
    const int length = GetTextLen(index);
    if (length == LB_ERR) {
        text.Empty();
        return;
    }
    GetText(index, text.GetBuffer(length));
    text.ReleaseBuffer();
}
