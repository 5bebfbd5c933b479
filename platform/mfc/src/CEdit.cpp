/*
 * Wraps edit control messages for the selection and for reading a line.
 */
#include "mfc/CEdit.h"

#include <algorithm>
#include <cstring>

void CEdit::SetSel(int start, int end, BOOL noScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    // EM_SETSEL does not scroll by itself, so the caret is brought into view separately.
    if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& start, int& end) const {
    // Positions come back through pointers because the message's return value has only 16 bits for
    // each.
    DWORD first = 0;
    DWORD last = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
}

int CEdit::GetLine(int line, LPTSTR buffer, int maxLength) const {
    // EM_GETLINE reads the buffer's capacity from its first WORD, so the buffer must hold at least
    // that; a capacity of 70000 is passed as 65535.
    if (maxLength < static_cast<int>(sizeof(WORD))) return 0;
    const auto size = static_cast<WORD>(std::min(maxLength, 0xFFFF));
    std::memcpy(buffer, &size, sizeof size);
    return GetLine(line, buffer);
}
