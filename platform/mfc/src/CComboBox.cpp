/*
 * Copies a list entry into a CString, measuring it first; an index the control rejects gives an
 * empty string.
 */
#include "mfc/CComboBox.h"

void CComboBox::GetLBText(int index, CString& text) const {
    const int length = GetLBTextLen(index);
    if (length == CB_ERR) {
        text.Empty();
        return;
    }
    GetLBText(index, text.GetBuffer(length));
    text.ReleaseBuffer();
}
