/*
 * Works out which scroll bars a control shows and where, and carries out a user's scrolling. A
 * control's kind is told from its class name and style, and its position is read anew on every
 * call, so no state is kept here that could go stale. ScrollBarOf turns the control's content into
 * a range of rows or pixels, and ScrollBarRect places the bar inside the client area. ScrollByUser
 * starts from the same range, finds the new position and sends the control the message that moves
 * it there; windows that scroll themselves get WM_VSCROLL or WM_HSCROLL instead.
 */
#include "ControlScroll.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace present {

namespace {

// Combo boxes give their WS_VSCROLL to the drop-down list: no bar on the field.
enum class Kind { ListBox, ListView, TreeView, Edit, Combo, Other };

// A list view counts only in report view and an edit only when multi-line; in other forms they are
// Other, whose bars come from the window's own scroll state.
Kind KindOf(HWND hwnd) {
    char name[32] = {};
    GetClassName(hwnd, name, sizeof name);
    std::string cls(name);
    // Window class names ignore case, so both sides are compared in lower case. The cast to
    // unsigned char is needed because tolower is undefined for negative values.
    for (char& c : cls) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if (cls == "listbox") return Kind::ListBox;
    if (cls == "syslistview32" && (style & LVS_TYPEMASK) == LVS_REPORT) return Kind::ListView;
    if (cls == "systreeview32") return Kind::TreeView;
    if (cls == "edit" && (style & ES_MULTILINE)) return Kind::Edit;
    if (cls == "combobox") return Kind::Combo;
    return Kind::Other;
}

DWORD StyleBits(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

RECT Client(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

int Int(LRESULT r) { return static_cast<int>(r); }

// A bar over a list of count rows of which perPage fit, showing row top first.
ScrollBarInfo Rows(int count, int perPage, int top, bool shownWhenIdle) {
    ScrollBarInfo info;
    info.enabled = count > perPage;
    info.shown = info.enabled || shownWhenIdle;
    // Positions are top rows. With 10 rows of which 4 fit, the range is 0 to 9 with a page of 4,
    // so by the Win32 rule the last position is 9 - 4 + 1 = 6. The limits keep the range valid for
    // an empty list or a control lower than one row.
    info.range = ScrollRange{0, std::max(count - 1, 0), std::max(perPage, 1), top};
    return info;
}

int EditLineHeight(HWND edit) {
    auto font = reinterpret_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0));
    // A control that was given no font, or whose handle is no longer a font, is measured with the
    // default GUI font.
    if (!font || GetObjectType(font) != OBJ_FONT) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetrics(dc, &tm);
    // The old font goes back before the DC is deleted, so that the control's font is not left
    // selected in it.
    SelectObject(dc, old);
    DeleteDC(dc);
    // Callers divide by this height, so it is never 0.
    return std::max<int>(1, tm.tmHeight);
}

// The tree's items in the order they are shown (expanded ones with their children).
std::vector<HTREEITEM> TreeRows(HWND tree) {
    // An item's index in this list is its scroll position. ScrollBarOf and ScrollByUser both rely
    // on this order, so they have to build it the same way.
    std::vector<HTREEITEM> rows;
    for (HTREEITEM item = TreeView_GetNextItem(tree, nullptr, TVGN_ROOT); item;
         item = TreeView_GetNextItem(tree, item, TVGN_NEXTVISIBLE))
        rows.push_back(item);
    return rows;
}

int ListViewWidth(HWND list) {
    int total = 0;
    // The number of columns is not asked for; the loop ends at the first index for which
    // LVM_GETCOLUMN fails.
    for (int c = 0;; ++c) {
        LVCOLUMN col{};
        col.mask = LVCF_WIDTH;
        if (!SendMessage(list, LVM_GETCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col))) break;
        total += col.cx;
    }
    return total;
}

RECT ListViewRow(HWND list, int item) {
    RECT r{};
    // LVM_GETITEMRECT reads from left which part of the item is wanted, then overwrites the
    // rectangle with the answer.
    r.left = LVIR_BOUNDS;
    if (!SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r))) return RECT{};
    return r;
}

// A sideways bar over content `extent` pixels wide of which `width` fit, scrolled by `scrolled`.
ScrollBarInfo Across(int extent, int width, int scrolled) {
    ScrollBarInfo info;
    info.shown = info.enabled = extent > width;
    // Here positions are pixels: an extent of 500 in a width of 200 gives 0 to 499 with a page of
    // 200, and 300 as the last position.
    info.range = ScrollRange{0, std::max(extent - 1, 0), std::max(width, 1), scrolled};
    return info;
}

ScrollBarInfo ListViewBar(HWND list, int bar) {
    if (StyleBits(list) & LVS_NOSCROLL) return {};
    if (bar == SB_VERT)
        return Rows(ListView_GetItemCount(list), ListView_GetCountPerPage(list), ListView_GetTopIndex(list), false);
    // The first row's left edge moves below 0 as the view scrolls, so -40 means scrolled by 40. An
    // empty list has no row to measure and counts as not scrolled.
    const int scrolled = ListView_GetItemCount(list) > 0 ? -ListViewRow(list, 0).left : 0;
    return Across(ListViewWidth(list), Client(list).right, scrolled);
}

// A list box's rows are as tall as it is, less a sideways bar; its own horizontal bar
// holds how far it is scrolled across (the extent set by LB_SETHORIZONTALEXTENT).
ScrollBarInfo ListBoxBar(HWND list, int bar) {
    const DWORD style = StyleBits(list);
    const RECT client = Client(list);
    // Used as a divisor below, so a failed or zero answer becomes 1.
    const int height = std::max(1, Int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0)));
    const int count = Int(SendMessage(list, LB_GETCOUNT, 0, 0));
    const int extent = (style & WS_HSCROLL) ? Int(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0)) : 0;
    // Each bar takes room from the other, so the rows are tested against the full height first,
    // then the width, then the rows again. Five rows of 20 in a client area of 100 by 100 fit at
    // first; an extent of 150 then brings a sideways bar of, say, 17, which leaves 83 / 20 = 4
    // rows, and so the vertical bar is needed too.
    const bool rowsOverflow = (style & WS_VSCROLL) && count * height > client.bottom;
    const int width = client.right - (rowsOverflow ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    if (bar == SB_HORZ) return extent > 0 ? Across(extent, width, GetScrollPos(list, SB_HORZ)) : ScrollBarInfo{};
    if (!(style & WS_VSCROLL)) return {};
    const int rowsHeight = client.bottom - (extent > width ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    return Rows(count, rowsHeight / height, Int(SendMessage(list, LB_GETTOPINDEX, 0, 0)),
                (style & LBS_DISABLENOSCROLL) != 0);
}

ScrollBarInfo OwnBar(HWND hwnd, int bar) {
    win32::ScrollBarState state;
    if (!win32::GetScrollBarState(hwnd, bar, state)) return {};
    ScrollBarInfo info;
    info.range = ScrollRange{state.info.nMin, state.info.nMax, static_cast<int>(state.info.nPage), state.info.nPos};
    // A bar with nowhere to go, or with both arrows disabled, cannot be used. It may still be
    // shown: disabled arrows do not hide it, and disableNoScroll keeps it when everything fits.
    info.enabled = info.range.Last() > info.range.min && state.disabledArrows != ESB_DISABLE_BOTH;
    info.shown = info.range.Last() > info.range.min || state.disableNoScroll;
    return info;
}

}  // namespace

ScrollBarInfo ScrollBarOf(HWND hwnd, int bar) {
    const DWORD style = StyleBits(hwnd);
    const bool vertical = bar == SB_VERT;
    switch (KindOf(hwnd)) {
        case Kind::ListBox: return ListBoxBar(hwnd, bar);
        case Kind::ListView: return ListViewBar(hwnd, bar);
        case Kind::TreeView: {
            if (!vertical || (style & TVS_NOSCROLL)) return {};
            const std::vector<HTREEITEM> rows = TreeRows(hwnd);
            const HTREEITEM first = TreeView_GetNextItem(hwnd, nullptr, TVGN_FIRSTVISIBLE);
            // The first visible item's index in the shown order is the position; without such an
            // item, as in an empty tree, 0 is used below.
            const int top = static_cast<int>(std::find(rows.begin(), rows.end(), first) - rows.begin());
            return Rows(static_cast<int>(rows.size()), Int(SendMessage(hwnd, TVM_GETVISIBLECOUNT, 0, 0)),
                        first ? top : 0, false);
        }
        case Kind::Edit:
            if (!vertical || !(style & WS_VSCROLL)) return {};
            // A multi-line edit keeps its bar, disabled while all lines fit.
            return Rows(Int(SendMessage(hwnd, EM_GETLINECOUNT, 0, 0)), Client(hwnd).bottom / EditLineHeight(hwnd),
                        Int(SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0)), true);
        case Kind::Other:
            if (!(style & (vertical ? WS_VSCROLL : WS_HSCROLL))) return {};
            return OwnBar(hwnd, bar);
        case Kind::Combo: return {};
    }
    return {};
}

// Client coordinates; empty when the bar is not shown. With both bars 17 thick in a client area of
// 200 by 100, the vertical one is (183, 0, 200, 83) and the other (0, 83, 183, 100), which leaves
// the corner between them free.
RECT ScrollBarRect(HWND hwnd, int bar) {
    if (!ScrollBarOf(hwnd, bar).shown) return RECT{};
    const RECT c = Client(hwnd);
    const int size = GetSystemMetrics(bar == SB_VERT ? SM_CXVSCROLL : SM_CYHSCROLL);
    const bool other = ScrollBarOf(hwnd, bar == SB_VERT ? SB_HORZ : SB_VERT).shown;
    if (bar == SB_VERT) return RECT{std::max<LONG>(c.right - size, 0), 0, c.right, c.bottom - (other ? size : 0)};
    return RECT{0, std::max<LONG>(c.bottom - size, 0), c.right - (other ? size : 0), c.bottom};
}

// code is one of the SB_ scroll codes, and pos is the position for thumb moves.
void ScrollByUser(HWND hwnd, int bar, int code, int pos) {
    const Kind kind = KindOf(hwnd);
    // A list box scrolls across by its own steps, as Windows' does on WM_HSCROLL.
    if (kind == Kind::Other || (kind == Kind::ListBox && bar == SB_HORZ)) {
        // The message carries only 16 bits of the position, so 70000 would arrive as 4464. The
        // full value is stored before sending, so that it is in place when the window handles the
        // message.
        if (code == SB_THUMBTRACK) win32::SetScrollTrackPos(hwnd, bar, pos);
        SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
        return;
    }
    const ScrollBarInfo info = ScrollBarOf(hwnd, bar);
    if (!info.enabled || code == SB_ENDSCROLL) return;
    const int to = ScrollPosAfter(info.range, code, pos);
    // Both forms are needed: list boxes and trees are told the new top row, while list views and
    // edits are told how far to move.
    const int by = to - info.range.pos;
    if (by == 0) return;
    switch (kind) {
        case Kind::ListBox: SendMessage(hwnd, LB_SETTOPINDEX, static_cast<WPARAM>(to), 0); break;
        case Kind::ListView:
            if (bar == SB_HORZ) {
                ListView_Scroll(hwnd, by, 0);
            } else {
                // LVM_SCROLL takes pixels in report view, so rows are multiplied by the height of
                // the current top row: 3 rows of 17 make 51. If that row cannot be measured, 1 is
                // used.
                const RECT row = ListViewRow(hwnd, info.range.pos);
                ListView_Scroll(hwnd, 0, by * std::max<int>(row.bottom - row.top, 1));
            }
            break;
        case Kind::TreeView: {
            const std::vector<HTREEITEM> rows = TreeRows(hwnd);
            // The rows are read again here, so the index is checked against this list before use.
            if (to >= 0 && to < static_cast<int>(rows.size()))
                SendMessage(hwnd, TVM_SELECTITEM, TVGN_FIRSTVISIBLE,
                            reinterpret_cast<LPARAM>(rows[static_cast<std::size_t>(to)]));
            break;
        }
        case Kind::Edit: SendMessage(hwnd, EM_LINESCROLL, 0, by); break;
        case Kind::Combo:
        case Kind::Other: break;
    }
}

// True for the kinds whose bar is worked out from their content. Combo boxes have no bar on the
// field, and other windows do their own scrolling.
bool ScrollsItsContent(HWND hwnd) {
    const Kind kind = KindOf(hwnd);
    return kind != Kind::Other && kind != Kind::Combo;
}

}  // namespace present
