/*
 * Wraps the EM_ messages; text, selection and the modified flag live in the control. Positions
 * count characters from the start of the whole text, while line numbers start at 0, and LineIndex
 * and LineFromChar convert between the two.
 */
#pragma once
// CEdit: single- and multi-line edits.

#include "mfc/CWnd.h"

class CEdit : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_EDIT, nullptr, style, rect, parent, id);
    }
    void LimitText(int maxChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
    void SetLimitText(UINT maxChars) { SendMessage(EM_SETLIMITTEXT, maxChars); }
    [[nodiscard]] UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE) {
        // The cast through short restores the sign of each half: 0xFFFF0000 becomes start 0, end
        // -1, which selects everything, where a plain widening would give end 65535.
        SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)), noScroll);
    }
    // Start is in the low word and end in the high word, so positions above 65535 do not fit.
    [[nodiscard]] DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
    void GetSel(int& start, int& end) const;
    // With nothing selected the text is inserted at the caret.
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE) {
        SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
    }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
    [[nodiscard]] BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
    [[nodiscard]] int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    // The default -1 means the line holding the caret.
    [[nodiscard]] int LineIndex(int line = -1) const {
        return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
    }
    [[nodiscard]] int LineLength(int charIndex = -1) const {
        return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(charIndex)));
    }
    [[nodiscard]] int LineFromChar(int charIndex = -1) const {
        return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(charIndex)));
    }
    // The line's text without a terminator; buffer's first WORD must hold its size.
    int GetLine(int line, LPTSTR buffer) const {
        return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
    }
    // Up to maxLength characters of the line, without a terminator.
    int GetLine(int line, LPTSTR buffer, int maxLength) const;
    // The message wants characters in wParam and lines in lParam, the reverse of the parameters
    // here; negative lines scroll up.
    void LineScroll(int lines, int chars = 0) {
        SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), static_cast<LPARAM>(lines));
    }
    [[nodiscard]] int GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
};
