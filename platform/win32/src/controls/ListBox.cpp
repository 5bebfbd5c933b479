/*
 * Runs a list box: the entries with their text, data and selected flags sit in a shared list type,
 * while ListBoxState adds the current item, caret, scroll positions and row height. A
 * single-selection box keeps its choice in cur_sel; a box with multiple or extended selection
 * keeps it in the entries' flags and uses the caret as the current row. Adding and removing must
 * shift these indexes, and a new top row goes through one routine that clamps it. Selecting by
 * mouse or keyboard notifies the parent, selecting by message does not.
 */
#include "controls/ListBox.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "controls/ControlSupport.h"

namespace win32::detail {

std::string ListBoxState::Describe() const {
    std::string d = std::to_string(list.Count()) + " items";
    if (cur_sel >= 0) d += ", sel " + std::to_string(cur_sel);
    return d;
}

namespace {

// Either bit is enough, which is why this does not use HasStyle: that asks for all of them.
bool IsMultiSelect(HWND hwnd) { return (Style(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

// Counts whole rows only, but at least 1, so paging and scrolling still move when the box is lower
// than a row.
int VisibleRows(HWND hwnd, const ListBoxState& st) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return std::max(1, static_cast<int>(rc.bottom - rc.top) / std::max(1, st.item_height));
}

void SetTop(HWND hwnd, ListBoxState& st, int top) {
    // The last page stays full: 10 items with 4 visible rows allow a top index of at most 6. With
    // fewer items than rows it is 0.
    int most = std::max(0, st.list.Count() - VisibleRows(hwnd, st));
    st.top_index = std::clamp(top, 0, most);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Leaves the scroll alone if the row is already in view. Otherwise the row ends up at the nearer
// edge: with 4 rows and 0 on top, item 9 makes 9 - 4 + 1 = 6 the top.
void EnsureVisible(HWND hwnd, ListBoxState& st, int index) {
    int rows = VisibleRows(hwnd, st);
    if (index < st.top_index)
        SetTop(hwnd, st, index);
    else if (index >= st.top_index + rows)
        SetTop(hwnd, st, index - rows + 1);
}

// The selection or the focus rectangle left one row for another: both rows are drawn
// anew, also when no scroll follows.
void MarksMoved(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

void NotifyIf(HWND hwnd, UINT code) {
    if (HasStyle(hwnd, LBS_NOTIFY)) CommandParent(hwnd, code);
}

// Keeps the single selection and the caret on their items when one is added at index.
void ShiftForInsert(ListBoxState& st, int index) {
    // An insert at the selected index pushes that item down, so equality shifts as well. With item
    // 2 selected, an insert at 2 makes it 3, while -1 stays as it is.
    if (st.cur_sel >= index) ++st.cur_sel;
    if (st.caret >= index) ++st.caret;
}

// Removing the marked item clears the mark instead of passing it to the item that takes its place;
// marks further down move up by one. The flags of a multiple selection sit in the entries and need
// no shift.
void ShiftForRemove(ListBoxState& st, int index) {
    if (st.cur_sel == index)
        st.cur_sel = -1;
    else if (st.cur_sel > index)
        --st.cur_sel;
    if (st.caret == index)
        st.caret = -1;
    else if (st.caret > index)
        --st.caret;
}

LRESULT AddString(HWND hwnd, ListBoxState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (static_cast<std::size_t>(st.list.Count()) >= st.capacity) {
        // Sent without asking for LBS_NOTIFY. LBN_ERRSPACE is -2, and the mask leaves 0xFFFE, the
        // form it has in the high word of WM_COMMAND.
        CommandParent(hwnd, static_cast<UINT>(LBN_ERRSPACE) & 0xFFFF);
        return LB_ERRSPACE;
    }
    std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    // Only LB_ADDSTRING honours LBS_SORT; LB_INSERTSTRING puts the text at the index given. The
    // index returned is the final one, which the marks are shifted by.
    int index = msg == LB_ADDSTRING ? st.list.Add(std::move(text), HasStyle(hwnd, LBS_SORT))
                                    : st.list.Insert(static_cast<int>(wParam), std::move(text));
    if (index < 0) return LB_ERR;
    ShiftForInsert(st, index);
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

// The index must be valid, as the entry is read without a check.
bool IsSelected(const ListBoxState& st, HWND hwnd, int index) {
    if (IsMultiSelect(hwnd)) return st.list.items[static_cast<std::size_t>(index)].selected;
    return index == st.cur_sel;
}

LRESULT SetMultiSel(HWND hwnd, ListBoxState& st, bool select, int index) {
    if (!IsMultiSelect(hwnd)) return LB_ERR;
    // -1 sets or clears every item and leaves the caret where it is; a single index also moves the
    // caret there.
    if (index == -1) {
        for (auto& e : st.list.items) e.selected = select;
    } else {
        if (!st.list.Valid(index)) return LB_ERR;
        st.list.items[static_cast<std::size_t>(index)].selected = select;
        st.caret = index;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT GetSelItems(HWND hwnd, const ListBoxState& st, int room, int* out) {
    if (!IsMultiSelect(hwnd)) return LB_ERR;
    int n = 0;
    // Stops at the caller's room, so out needs no more than that many ints; a room of 0 or less
    // writes nothing.
    for (int i = 0; i < st.list.Count() && n < room; ++i)
        if (st.list.items[static_cast<std::size_t>(i)].selected) out[n++] = i;
    return n;
}

LRESULT SetCurSel(HWND hwnd, ListBoxState& st, int index) {
    if (IsMultiSelect(hwnd)) return LB_ERR;
    // Clearing the selection returns LB_ERR although it succeeds, as Win32 defines it.
    if (index == -1) {
        st.cur_sel = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return LB_ERR;
    }
    if (!st.list.Valid(index)) return LB_ERR;
    st.cur_sel = st.caret = index;
    MarksMoved(hwnd);
    EnsureVisible(hwnd, st, index);
    return index;
}

// A user's choice of an item (click or arrow key).
void UserSelect(HWND hwnd, ListBoxState& st, int index, bool toggle) {
    if (!st.list.Valid(index) || HasStyle(hwnd, LBS_NOSEL)) return;
    if (IsMultiSelect(hwnd)) {
        auto& entry = st.list.items[static_cast<std::size_t>(index)];
        // Without toggle the item becomes the only one selected, so all the flags are cleared
        // first; with it the others keep theirs.
        if (!toggle)
            for (auto& e : st.list.items) e.selected = false;
        entry.selected = toggle ? !entry.selected : true;
        st.caret = index;
    } else {
        // Choosing the current item again changes nothing, so the parent gets no LBN_SELCHANGE.
        if (st.cur_sel == index) return;
        st.cur_sel = st.caret = index;
    }
    MarksMoved(hwnd);
    EnsureVisible(hwnd, st, index);
    NotifyIf(hwnd, LBN_SELCHANGE);
}

// The result can lie past the last item when the click is below the rows; callers test it with
// Valid.
int ItemAt(const ListBoxState& st, POINT pt) { return st.top_index + static_cast<int>(pt.y) / st.item_height; }

void OnKeyDown(HWND hwnd, ListBoxState& st, WPARAM vk) {
    // The row the keys start from. With nothing selected it is -1, so Down goes to 0, and Up gives
    // -2, which the clamp below brings to 0.
    int current = IsMultiSelect(hwnd) ? st.caret : st.cur_sel;
    int page = VisibleRows(hwnd, st);
    int target = current;
    switch (vk) {
        case VK_UP: target = current - 1; break;
        case VK_DOWN: target = current + 1; break;
        case VK_PRIOR: target = current - page; break;
        case VK_NEXT: target = current + page; break;
        case VK_HOME: target = 0; break;
        case VK_END: target = st.list.Count() - 1; break;
        case VK_SPACE:
            if (HasStyle(hwnd, LBS_MULTIPLESEL)) UserSelect(hwnd, st, st.caret, true);
            return;
        default: return;
    }
    // The clamp needs an upper bound of at least 0, so an empty list leaves first.
    if (st.list.Count() == 0) return;
    target = std::clamp(target, 0, st.list.Count() - 1);
    if (HasStyle(hwnd, LBS_MULTIPLESEL)) {
        st.caret = target;  // moves the focus rectangle only; space selects
        MarksMoved(hwnd);
        EnsureVisible(hwnd, st, target);
    } else {
        UserSelect(hwnd, st, target, false);
    }
}

LRESULT ItemRect(HWND hwnd, const ListBoxState& st, int index, RECT* rect) {
    if (!st.list.Valid(index) || !rect) return LB_ERR;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // Relative to the scroll: item 5 with 2 on top and a height of 13 spans 39 to 52. Items above
    // the top row get negative coordinates, and items below the client area are not refused.
    LONG top = (index - st.top_index) * st.item_height;
    *rect = RECT{0, top, rc.right, top + st.item_height};
    return 0;
}

// As in Windows, the sideways scroll lives in the list box's own horizontal bar, where
// GetScrollPos reads it.
void ScrollAcrossTo(HWND hwnd, ListBoxState& st, int pos) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    const int page = std::max<int>(rc.right, 1);
    // An extent of 200 in a client width of 120 lets the position run from 0 to 80; an extent
    // narrower than the box leaves only 0. The bar's range ends at 199 because its maximum is
    // inclusive.
    st.horizontal_pos = std::clamp(pos, 0, std::max(st.horizontal_extent - page, 0));
    SCROLLINFO si{sizeof si,
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  std::max(st.horizontal_extent - 1, 0),
                  static_cast<UINT>(page),
                  st.horizontal_pos,
                  0};
    SetScrollInfo(hwnd, SB_HORZ, &si, FALSE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ScrollAcross(HWND hwnd, ListBoxState& st, int code, int thumb) {
    constexpr int kLine = 8;  // about a character
    RECT rc{};
    GetClientRect(hwnd, &rc);
    switch (code) {
        case SB_LINELEFT: ScrollAcrossTo(hwnd, st, st.horizontal_pos - kLine); break;
        case SB_LINERIGHT: ScrollAcrossTo(hwnd, st, st.horizontal_pos + kLine); break;
        case SB_PAGELEFT: ScrollAcrossTo(hwnd, st, st.horizontal_pos - rc.right); break;
        case SB_PAGERIGHT: ScrollAcrossTo(hwnd, st, st.horizontal_pos + rc.right); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: ScrollAcrossTo(hwnd, st, thumb); break;
        case SB_LEFT: ScrollAcrossTo(hwnd, st, 0); break;
        // Passes the whole extent and relies on the clamp to stop at the last full page.
        case SB_RIGHT: ScrollAcrossTo(hwnd, st, st.horizontal_extent); break;
        default: break;
    }
}

LRESULT Find(const ListBoxState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
    const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    // The search position, handed on to the list's own search.
    int after = static_cast<int>(wParam);
    int found = msg == LB_FINDSTRINGEXACT ? st.list.FindExact(after, text) : st.list.FindPrefix(after, text);
    return found < 0 ? LB_ERR : found;
}

}  // namespace

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) SetWindowExtra(hwnd, std::make_unique<ListBoxState>());
    auto* st = Extra<ListBoxState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    // Holds the item index for most messages, but LB_GETSELITEMS passes its room here and
    // LB_SETSEL has its index in lParam.
    int index = static_cast<int>(wParam);
    switch (msg) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: return AddString(hwnd, *st, msg, wParam, lParam);
        case LB_DELETESTRING:
            if (!st->list.Remove(index)) return LB_ERR;
            ShiftForRemove(*st, index);
            // With one item fewer the old top may leave the last page short; setting it again
            // clamps it and repaints.
            SetTop(hwnd, *st, st->top_index);
            return st->list.Count();
        case LB_RESETCONTENT:
            st->list.items.clear();
            st->cur_sel = st->caret = -1;
            st->top_index = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case LB_GETCOUNT: return st->list.Count();
        case LB_SETCURSEL: return SetCurSel(hwnd, *st, index);
        case LB_GETCURSEL:
            if (!IsMultiSelect(hwnd)) return st->cur_sel;
            // In a multiple selection the answer is the caret's row rather than a selected one,
            // with 0 standing in for a caret of -1.
            if (st->list.Count() == 0) return LB_ERR;
            return std::max(st->caret, 0);
        case LB_GETTEXT: {
            if (!st->list.Valid(index)) return LB_ERR;
            const std::string& text = st->list.items[static_cast<std::size_t>(index)].text;
            // Copies the terminator too, so the buffer must hold one character more than
            // LB_GETTEXTLEN reports.
            if (auto* out = reinterpret_cast<char*>(lParam)) std::memcpy(out, text.c_str(), text.size() + 1);
            return static_cast<LRESULT>(text.size());
        }
        case LB_GETTEXTLEN:
            if (!st->list.Valid(index)) return LB_ERR;
            return static_cast<LRESULT>(st->list.items[static_cast<std::size_t>(index)].text.size());
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT: return Find(*st, msg, wParam, lParam);
        case LB_SELECTSTRING: {
            LRESULT found = Find(*st, LB_FINDSTRING, wParam, lParam);
            if (found == LB_ERR) return LB_ERR;
            if (IsMultiSelect(hwnd))
                return SetMultiSel(hwnd, *st, true, static_cast<int>(found)) == LB_ERR ? LB_ERR : found;
            return SetCurSel(hwnd, *st, static_cast<int>(found));
        }
        case LB_SETTOPINDEX:
            if (!st->list.Valid(index)) return LB_ERR;
            SetTop(hwnd, *st, index);
            return 0;
        case LB_GETTOPINDEX: return st->top_index;
        case LB_SETHORIZONTALEXTENT:
            st->horizontal_extent = static_cast<int>(wParam);
            // A smaller extent can leave the old position out of range, so it is applied again,
            // which also updates the scroll bar.
            ScrollAcrossTo(hwnd, *st, st->horizontal_pos);
            return 0;
        case WM_HSCROLL: ScrollAcross(hwnd, *st, LOWORD(wParam), HIWORD(wParam)); return 0;
        case LB_GETHORIZONTALEXTENT: return st->horizontal_extent;
        case LB_SETITEMDATA:
            if (!st->list.Valid(index)) return LB_ERR;
            st->list.items[static_cast<std::size_t>(index)].data = lParam;
            return 0;
        case LB_GETITEMDATA:
            if (!st->list.Valid(index)) return LB_ERR;
            return st->list.items[static_cast<std::size_t>(index)].data;
        case LB_GETSEL:
            if (!st->list.Valid(index)) return LB_ERR;
            return IsSelected(*st, hwnd, index) ? 1 : 0;
        case LB_SETSEL: return SetMultiSel(hwnd, *st, wParam != 0, static_cast<int>(lParam));
        case LB_GETSELCOUNT:
            if (!IsMultiSelect(hwnd)) return LB_ERR;
            return std::count_if(st->list.items.begin(), st->list.items.end(),
                                 [](const ListEntry& e) { return e.selected; });
        case LB_GETSELITEMS: return GetSelItems(hwnd, *st, index, reinterpret_cast<int*>(lParam));
        case LB_SETCARETINDEX:
            if (!st->list.Valid(index)) return LB_ERR;
            st->caret = index;
            MarksMoved(hwnd);
            EnsureVisible(hwnd, *st, index);
            return 0;
        case LB_GETCARETINDEX: return st->caret;
        case LB_GETITEMRECT: return ItemRect(hwnd, *st, index, reinterpret_cast<RECT*>(lParam));
        case LB_SETITEMHEIGHT:
            // Zero is refused because ItemAt divides by the height.
            if (LOWORD(lParam) == 0) return LB_ERR;
            st->item_height = LOWORD(lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case LB_GETITEMHEIGHT: return st->item_height;
        case LB_INITSTORAGE:
            st->list.items.reserve(st->list.items.size() + wParam);
            return static_cast<LRESULT>(st->list.items.capacity());
        case WM_LBUTTONDOWN:
            SetFocus(hwnd);
            UserSelect(hwnd, *st, ItemAt(*st, MousePoint(lParam)),
                       HasStyle(hwnd, LBS_MULTIPLESEL) || (HasStyle(hwnd, LBS_EXTENDEDSEL) && (wParam & MK_CONTROL)));
            return 0;
        case WM_LBUTTONDBLCLK:
            // A double click below the last item is not reported.
            if (st->list.Valid(ItemAt(*st, MousePoint(lParam)))) NotifyIf(hwnd, LBN_DBLCLK);
            return 0;
        case WM_KEYDOWN: OnKeyDown(hwnd, *st, wParam); return 0;
        case WM_SETFOCUS:
            st->focused = true;
            NotifyIf(hwnd, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            st->focused = false;
            NotifyIf(hwnd, LBN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32::detail
