/*
 * Runs a text entry whose characters live in the window text, while EditState keeps the selection,
 * limit, scroll line and flags beside it. Each operation reads the text afresh, works out
 * positions with the line helpers and, if it edits, goes through one replace routine that stores
 * the text, moves the caret and notifies the parent. Positions are character indexes, and a line
 * break counts as two. Because notifications run the parent's code at once, and that code may
 * destroy the window along with its state, they come last or are followed by an IsWindow check.
 */
#include "controls/Edit.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "controls/ControlMetrics.h"
#include "controls/ControlSupport.h"
#include "controls/EditLines.h"

namespace win32::detail {

std::string EditState::Describe() const {
    std::string d = "sel " + std::to_string(SelStart()) + "-" + std::to_string(SelEnd());
    if (limit != kDefaultEditLimit) d += " limit " + std::to_string(limit);
    if (modified) d += " modified";
    return d;
}

namespace {

bool IsMultiLine(HWND hwnd) { return HasStyle(hwnd, ES_MULTILINE); }

int TextLength(HWND hwnd) { return GetWindowTextLength(hwnd); }

void ChangedByUser(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    CommandParent(hwnd, EN_UPDATE);
    // The EN_UPDATE handler may have destroyed the edit, so the handle is tested again before the
    // second notification.
    if (IsWindow(hwnd)) CommandParent(hwnd, EN_CHANGE);
}

void ScrollCaretIntoView(HWND hwnd, EditState& st) {
    if (!IsMultiLine(hwnd)) return;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    int visible = std::max(1, static_cast<int>(rc.bottom - rc.top) / kEditLineHeight);
    int line = LineOfChar(WindowText(hwnd), st.caret);
    if (line < st.first_visible_line) st.first_visible_line = line;
    if (line >= st.first_visible_line + visible) st.first_visible_line = line - visible + 1;
}

// Replaces the selection as typing does, within the limit. Returns false when
// nothing changed.
bool ReplaceSelection(HWND hwnd, EditState& st, std::string insert) {
    std::string text = WindowText(hwnd);
    // The stored selection can lie beyond the text if that became shorter without passing through
    // this control's handlers, so both ends are clamped before they index it.
    int start = std::clamp(st.SelStart(), 0, static_cast<int>(text.size()));
    int end = std::clamp(st.SelEnd(), 0, static_cast<int>(text.size()));
    // The selected characters are about to go, so they count as free: limit 10, 8 characters and 3
    // selected leave room for 5. The sum is 64-bit because the limit may be 0xFFFFFFFF, and it can
    // be negative since WM_SETTEXT may store more than the limit.
    long long room = static_cast<long long>(st.limit) - (static_cast<long long>(text.size()) - (end - start));
    bool cut = static_cast<long long>(insert.size()) > room;
    if (cut) insert.resize(static_cast<std::size_t>(std::max(room, 0LL)));
    if (cut) CommandParent(hwnd, EN_MAXTEXT);
    // The EN_MAXTEXT handler may have destroyed the window, and st with it.
    if (!IsWindow(hwnd)) return false;
    // An empty insert over a selection still goes on, which is how deleting works; only with
    // nothing selected either is there no change to report.
    if (insert.empty() && start == end) return false;
    text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), insert);
    // Text, caret and modified flag are all in place before the parent hears of the change, so a
    // handler that queries the edit gets the new state. st is not touched after the notification.
    StoreWindowText(hwnd, text);
    st.anchor = st.caret = start + static_cast<int>(insert.size());
    st.modified = true;
    ScrollCaretIntoView(hwnd, st);
    ChangedByUser(hwnd);
    return true;
}

// Shifts Windows-1252 letters by 32, so 0xE9 becomes 0xC9 under ES_UPPERCASE. The division sign
// 0xF7 and the multiplication sign 0xD7 lie inside the letter ranges but are no letters, so they
// are left out. If both styles are set, upper case wins.
char ApplyCase(HWND hwnd, char c) {
    auto u = static_cast<unsigned char>(c);
    if (HasStyle(hwnd, ES_UPPERCASE)) {
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<char>(u - 32);
    } else if (HasStyle(hwnd, ES_LOWERCASE)) {
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 32);
    }
    return c;
}

// Moving over a line break moves over both of its characters.
int StepLeft(const std::string& text, int pos) {
    if (pos <= 0) return 0;
    // In "ab\r\ncd" a step left from 4 lands on 2, never between the two break characters.
    if (pos >= 2 && text.compare(static_cast<std::size_t>(pos - 2), 2, "\r\n") == 0) return pos - 2;
    return pos - 1;
}

int StepRight(const std::string& text, int pos) {
    int n = static_cast<int>(text.size());
    if (pos >= n) return n;
    if (text.compare(static_cast<std::size_t>(pos), 2, "\r\n") == 0) return pos + 2;
    return pos + 1;
}

// Leaving the anchor where it is makes the selection grow or shrink with the caret; moving it
// along empties the selection.
void MoveCaret(EditState& st, int pos, bool extend) {
    st.caret = pos;
    if (!extend) st.anchor = pos;
}

void OnChar(HWND hwnd, EditState& st, char c) {
    // Handled ahead of the read-only test, so the text of a read-only edit can still be selected.
    if (c == 0x01) {  // Ctrl+A
        st.anchor = 0;
        st.caret = TextLength(hwnd);
        return;
    }
    if (HasStyle(hwnd, ES_READONLY)) return;
    if (c == VK_BACK) {
        // Without a selection, Backspace selects the character or line break before the caret and
        // then deletes that. At position 0 the selection stays empty and ReplaceSelection does
        // nothing.
        if (st.SelStart() == st.SelEnd()) {
            std::string text = WindowText(hwnd);
            st.anchor = StepLeft(text, st.caret);
        }
        ReplaceSelection(hwnd, st, {});
        return;
    }
    if (c == '\r') {
        if (IsMultiLine(hwnd)) ReplaceSelection(hwnd, st, "\r\n");
        return;
    }
    if (c == '\t') {
        if (IsMultiLine(hwnd)) ReplaceSelection(hwnd, st, "\t");
        return;
    }
    // The cast matters where char is signed: an accented letter such as 0xE9 would be negative and
    // be dropped as a control key.
    if (static_cast<unsigned char>(c) < 0x20) return;  // other control keys (clipboard: not kept)
    // ES_NUMBER filters typed characters only; text from EM_REPLACESEL does not pass through here.
    if (HasStyle(hwnd, ES_NUMBER) && (c < '0' || c > '9')) return;
    ReplaceSelection(hwnd, st, std::string(1, ApplyCase(hwnd, c)));
}

// Keeps the column where the target line is long enough. In "abcdef\r\nxy", going down from 5
// means column 5 on a line of 2 characters, so the caret lands on 8 + 2 = 10. The column is taken
// from the present position each time, so going back up gives 2, not 5. Past the first or last
// line the caret stays on its line.
int ColumnMove(const std::string& text, int pos, int lines) {
    int line = LineOfChar(text, pos);
    int column = pos - LineStart(text, line);
    int target = std::clamp(line + lines, 0, LineCount(text) - 1);
    return LineStart(text, target) + std::min(column, LineLength(text, target));
}

void OnKeyDown(HWND hwnd, EditState& st, WPARAM vk) {
    std::string text = WindowText(hwnd);
    bool shift = IsKeyDown(VK_SHIFT);
    bool ctrl = IsKeyDown(VK_CONTROL);
    bool multi = IsMultiLine(hwnd);
    int line = LineOfChar(text, st.caret);
    switch (vk) {
        case VK_DELETE:
            if (HasStyle(hwnd, ES_READONLY)) return;
            // At the end of the text StepRight returns the same position, so the selection stays
            // empty and nothing is deleted.
            if (st.SelStart() == st.SelEnd()) st.anchor = StepRight(text, st.caret);
            ReplaceSelection(hwnd, st, {});
            // Returns rather than breaks: ReplaceSelection has already scrolled and repainted, and
            // its notifications may have ended the life of st.
            return;
        case VK_HOME: MoveCaret(st, (ctrl || !multi) ? 0 : LineStart(text, line), shift); break;
        case VK_END:
            MoveCaret(st,
                      (ctrl || !multi) ? static_cast<int>(text.size()) : LineStart(text, line) + LineLength(text, line),
                      shift);
            break;
        case VK_LEFT:
            // Without Shift, an arrow key first collapses a selection to the edge on its side
            // instead of stepping from the caret.
            if (!shift && st.SelStart() != st.SelEnd())
                MoveCaret(st, st.SelStart(), false);
            else
                MoveCaret(st, StepLeft(text, st.caret), shift);
            break;
        case VK_RIGHT:
            if (!shift && st.SelStart() != st.SelEnd())
                MoveCaret(st, st.SelEnd(), false);
            else
                MoveCaret(st, StepRight(text, st.caret), shift);
            break;
        case VK_UP:
        case VK_DOWN:
            if (!multi) return;
            MoveCaret(st, ColumnMove(text, st.caret, vk == VK_UP ? -1 : 1), shift);
            break;
        default: return;
    }
    ScrollCaretIntoView(hwnd, st);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The selection refers to the old text, so it is reset along with the scroll line before the
// parent can hear of the new one.
LRESULT OnSetText(HWND hwnd, EditState& st, LPARAM lParam) {
    LRESULT r = DefWindowProc(hwnd, WM_SETTEXT, 0, lParam);
    st.anchor = st.caret = 0;
    st.modified = false;
    st.first_visible_line = 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (!IsMultiLine(hwnd)) ChangedByUser(hwnd);
    return r;
}

// start becomes the anchor and end the caret, so a start above the end is kept as a backward
// selection. 0 and -1 select everything: the anchor is 0 and the caret the text length. Values
// past the end are cut to it.
void SetSelection(HWND hwnd, EditState& st, int start, int end) {
    int n = TextLength(hwnd);
    if (start < 0) {  // -1: no selection, the caret stays
        st.anchor = st.caret;
        return;
    }
    if (end < 0) end = n;
    st.anchor = std::min(start, n);
    st.caret = std::min(end, n);
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT GetSelection(const EditState& st, WPARAM wParam, LPARAM lParam) {
    if (auto* start = reinterpret_cast<DWORD*>(wParam)) *start = static_cast<DWORD>(st.SelStart());
    if (auto* end = reinterpret_cast<DWORD*>(lParam)) *end = static_cast<DWORD>(st.SelEnd());
    // The packed result has 16 bits for each end; longer texts need the two pointers, which
    // receive full values.
    return MAKELRESULT(st.SelStart(), st.SelEnd());
}

// EM_LINELENGTH with -1: the characters of the selected lines not selected.
int UnselectedOnSelectedLines(const std::string& text, const EditState& st) {
    int first = LineOfChar(text, st.SelStart());
    int last = LineOfChar(text, st.SelEnd());
    int start = LineStart(text, first);
    int end = LineStart(text, last) + LineLength(text, last);
    return (end - start) - (st.SelEnd() - st.SelStart());
}

LRESULT LineLengthAt(HWND hwnd, const EditState& st, int pos) {
    std::string text = WindowText(hwnd);
    if (pos < 0) return UnselectedOnSelectedLines(text, st);
    // A single-line edit is one line whatever the position, so its whole text counts.
    if (!IsMultiLine(hwnd)) return static_cast<LRESULT>(text.size());
    return LineLength(text, LineOfChar(text, pos));
}

LRESULT GetLine(HWND hwnd, int line, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer) return 0;
    WORD room = 0;
    // The caller puts the buffer's size in its first WORD; it must be read before the text
    // overwrites it. memcpy is used because a char buffer need not be aligned for a WORD.
    std::memcpy(&room, buffer, sizeof room);
    std::string text = WindowText(hwnd);
    if (IsMultiLine(hwnd)) {
        int start = LineStart(text, line);
        if (start < 0) return 0;
        text = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(LineLength(text, line)));
    }
    int n = std::min(static_cast<int>(text.size()), static_cast<int>(room));
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));  // no terminator, as in Win32
    return n;
}

LRESULT LineIndex(HWND hwnd, const EditState& st, int line) {
    std::string text = WindowText(hwnd);
    if (line < 0) line = LineOfChar(text, st.caret);
    if (!IsMultiLine(hwnd)) return line == 0 ? 0 : -1;
    return LineStart(text, line);
}

// The text position under a client point.
int PositionAt(HWND hwnd, const EditState& st, const std::string& text, POINT pt) {
    int line = IsMultiLine(hwnd) ? std::clamp(st.first_visible_line + static_cast<int>(pt.y) / kEditLineHeight, 0,
                                              LineCount(text) - 1)
                                 : 0;
    int column = std::clamp(static_cast<int>(pt.x) / kCharWidth, 0, LineLength(text, line));
    return LineStart(text, line) + column;
}

void PlaceCaretAt(HWND hwnd, EditState& st, POINT pt) {
    const std::string text = WindowText(hwnd);
    MoveCaret(st, PositionAt(hwnd, st, text, pt), IsKeyDown(VK_SHIFT));
    InvalidateRect(hwnd, nullptr, TRUE);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A double click selects the word under the pointer with the blanks after it, as
// Windows' word breaks make it; on blanks, those blanks.
void SelectWordAt(HWND hwnd, EditState& st, POINT pt) {
    const std::string text = WindowText(hwnd);
    const int n = static_cast<int>(text.size());
    int at = PositionAt(hwnd, st, text, pt);
    // At a word's end the pointer stands on its last letter.
    if (at > 0 && (at == n || IsBlank(text[static_cast<std::size_t>(at)])) &&
        !IsBlank(text[static_cast<std::size_t>(at - 1)]))
        --at;
    if (at >= n) return;
    const bool blank = IsBlank(text[static_cast<std::size_t>(at)]);
    int start = at, end = at;
    while (start > 0 && IsBlank(text[static_cast<std::size_t>(start - 1)]) == blank) --start;
    while (end < n && IsBlank(text[static_cast<std::size_t>(end)]) == blank) ++end;
    while (!blank && end < n &&
           (text[static_cast<std::size_t>(end)] == ' ' || text[static_cast<std::size_t>(end)] == '\t'))
        ++end;
    st.anchor = start;
    st.caret = end;
    InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The state is created with the first creation message and attached to the window. A message
    // that finds no state goes to DefWindowProc, so every case below can rely on st.
    if (msg == WM_NCCREATE) SetWindowExtra(hwnd, std::make_unique<EditState>());
    auto* st = Extra<EditState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_SETTEXT: return OnSetText(hwnd, *st, lParam);
        case WM_CHAR: OnChar(hwnd, *st, static_cast<char>(wParam)); return 0;
        case WM_KEYDOWN: OnKeyDown(hwnd, *st, wParam); return 0;
        case WM_LBUTTONDOWN:
            SetFocus(hwnd);
            PlaceCaretAt(hwnd, *st, MousePoint(lParam));
            return 0;
        case WM_LBUTTONDBLCLK: SelectWordAt(hwnd, *st, MousePoint(lParam)); return 0;
        case WM_SETFOCUS:
            st->focused = true;
            CommandParent(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            st->focused = false;
            CommandParent(hwnd, EN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE: {
            LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            // HasStyle asks for both bits, so Enter is claimed from the dialog only by a
            // multi-line edit with ES_WANTRETURN.
            if (HasStyle(hwnd, ES_MULTILINE | ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_CLEAR:
            // The read-only test has to stand here because ReplaceSelection does not make it;
            // EM_REPLACESEL below changes a read-only edit too.
            if (!HasStyle(hwnd, ES_READONLY)) ReplaceSelection(hwnd, *st, {});
            return 0;
        case EM_GETSEL: return GetSelection(*st, wParam, lParam);
        case EM_SETSEL: SetSelection(hwnd, *st, static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
        case EM_REPLACESEL: ReplaceSelection(hwnd, *st, lParam ? reinterpret_cast<const char*>(lParam) : ""); return 0;
        case EM_GETLINECOUNT: return IsMultiLine(hwnd) ? LineCount(WindowText(hwnd)) : 1;
        case EM_LINEINDEX: return LineIndex(hwnd, *st, static_cast<int>(wParam));
        case EM_LINEFROMCHAR: {
            std::string text = WindowText(hwnd);
            int pos = static_cast<int>(wParam);
            return IsMultiLine(hwnd) ? LineOfChar(text, pos < 0 ? st->SelStart() : pos) : 0;
        }
        case EM_LINELENGTH: return LineLengthAt(hwnd, *st, static_cast<int>(wParam));
        case EM_GETLINE: return GetLine(hwnd, static_cast<int>(wParam), lParam);
        case EM_LINESCROLL: {
            if (!IsMultiLine(hwnd)) return FALSE;
            int lines = LineCount(WindowText(hwnd));
            // The last line may be scrolled to the top, so the limit is lines - 1 and not a full
            // page before the end.
            st->first_visible_line = std::clamp(st->first_visible_line + static_cast<int>(lParam), 0, lines - 1);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case EM_SCROLLCARET:
            ScrollCaretIntoView(hwnd, *st);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case EM_GETFIRSTVISIBLELINE: return IsMultiLine(hwnd) ? st->first_visible_line : 0;
        case EM_GETMODIFY: return st->modified ? TRUE : FALSE;
        case EM_SETMODIFY: st->modified = wParam != 0; return 0;
        case EM_SETREADONLY:
            SetStyleBits(hwnd, ES_READONLY, wParam != 0);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case EM_LIMITTEXT:
            // Zero asks for the largest limit, which depends on the kind of edit.
            st->limit = wParam ? static_cast<UINT>(wParam) : (IsMultiLine(hwnd) ? 0xFFFFFFFFu : 0x7FFFFFFEu);
            return 0;
        case EM_GETLIMITTEXT: return st->limit;
        case EM_SETPASSWORDCHAR:
            st->password_char = static_cast<char>(wParam);
            SetStyleBits(hwnd, ES_PASSWORD, wParam != 0);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        // The cast keeps a character above 0x7F from coming back as a negative result.
        case EM_GETPASSWORDCHAR: return HasStyle(hwnd, ES_PASSWORD) ? static_cast<unsigned char>(st->password_char) : 0;
        case EM_GETRECT:
            if (lParam) GetClientRect(hwnd, reinterpret_cast<RECT*>(lParam));
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32::detail
