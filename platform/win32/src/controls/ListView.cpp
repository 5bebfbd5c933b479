/*
 * Runs the list view control: it answers LVM_ messages and turns mouse and keyboard input into
 * item changes, with notifications to the parent. ListViewProc creates a ListViewState per window
 * and hands list messages to ListMessage, which picks a helper. State changes from messages,
 * clicks and keys pass through ListViewSetItemState and ChangeOne, which ask the parent first and
 * tell it afterwards. A parent may destroy the control or change its items inside a notification,
 * so code that goes on after one fetches the state again through Alive. Counts of selected and
 * focused items are kept beside the items and must change with them.
 */
#include "controls/ListView.h"

#include <algorithm>
#include <memory>

#include "controls/ControlMetrics.h"
#include "controls/ControlSupport.h"

namespace win32::detail {

// Returns a reference, so the out-of-range case needs a string that outlives the call; the static
// empty one serves. An item stores texts only as far as they were set, so a column beyond them
// reads as empty.
const std::string& ListViewItem::Text(int sub_item) const {
    static const std::string kEmpty;
    if (sub_item < 0 || sub_item >= static_cast<int>(texts.size())) return kEmpty;
    return texts[static_cast<std::size_t>(sub_item)];
}

// Grows the texts on demand: setting sub-item 3 of an item with one text leaves 1 and 2 empty.
// sub_item must not be negative; the callers here pass 0 or check it first.
void ListViewItem::SetText(int sub_item, std::string text) {
    if (sub_item >= static_cast<int>(texts.size())) texts.resize(static_cast<std::size_t>(sub_item) + 1);
    texts[static_cast<std::size_t>(sub_item)] = std::move(text);
}

// With two columns and three items of which the second is selected, this gives "2 columns, 3
// items, sel 1".
std::string ListViewState::Describe() const {
    std::string d = std::to_string(columns.size()) + " columns, " + std::to_string(items.size()) + " items";
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].state & LVIS_SELECTED) d += ", sel " + std::to_string(i);
    return d;
}

namespace {

// The state bits whose holders are counted. Code that changes either bit on a stored item must
// keep the counts in step, as ListViewSetState does.
constexpr UINT kCountedBits[] = {LVIS_SELECTED, LVIS_FOCUSED};

// Anything but LVIS_SELECTED gets the focus record, so pass only a bit from kCountedBits.
ListViewHolders& HoldersOf(ListViewState& st, UINT bit) {
    return bit == LVIS_SELECTED ? st.selected_holders : st.focused_holders;
}

// The holders' hints follow the items when one is inserted or removed at index.
void ShiftHints(ListViewState& st, int index, int by) {
    // With last at 5, an insertion at 5 or before makes it 6, a removal at 2 makes it 4, and a
    // removal at 5 itself makes it -1. A removal at 7 leaves it alone.
    for (const UINT bit : kCountedBits) {
        int& last = HoldersOf(st, bit).last;
        if (by < 0 && last == index)
            last = -1;
        else if (last >= index)
            last += by;
    }
}

// Counts (or with sign -1, uncounts) an item's bits among the holders.
void CountHolder(ListViewState& st, int item, int sign) {
    // Reads the bits from the item as stored, so uncount before its state is overwritten or the
    // item erased, and count after the new state is in place. Uncounting leaves last as it was,
    // which is why readers of the hint check the item's bit again.
    for (const UINT bit : kCountedBits)
        if (st.Item(item).state & bit) {
            ListViewHolders& holders = HoldersOf(st, bit);
            holders.count += sign;
            if (sign > 0) holders.last = item;
        }
}

// LVS_EX_CHECKBOXES shows an item's state image as its check box.
constexpr UINT kCheckBoxClear = INDEXTOSTATEIMAGEMASK(1);
// The state image is a one-based index held in bits 12 to 15 of the state: image 1 is 0x1000 and
// image 2 is 0x2000. No image at all is 0, which differs from a clear box.
constexpr UINT kCheckBoxTicked = INDEXTOSTATEIMAGEMASK(2);

// The LVM_ messages take this much room from LVM_FIRST on.
constexpr UINT kListViewMessages = 0x100;
// The range is half open: LVM_FIRST itself belongs to it, LVM_FIRST + 0x100 does not.
bool IsListViewMessage(UINT msg) { return msg >= LVM_FIRST && msg < LVM_FIRST + kListViewMessages; }

// LVM_SETEXTENDEDLISTVIEWSTYLE's mask 0 changes them all.
constexpr DWORD kEveryExtendedStyle = ~DWORD{0};

// What LVSCW_AUTOSIZE adds to the widest text: the cell's margins, in pixels.
constexpr int kAutoSizeMargins = 12;

// WPARAM is unsigned, so a negative index arrives as a huge value and the one upper bound is
// enough to guard the image_lists array.
bool ValidImageList(WPARAM which) { return which <= static_cast<WPARAM>(LVSIL_STATE); }

// The state after a notification: null when the parent destroyed the control.
ListViewState* Alive(HWND hwnd) { return IsWindow(hwnd) ? Extra<ListViewState>(hwnd) : nullptr; }

// Returns the parent's answer, which matters for LVN_ITEMCHANGING, where nonzero refuses the
// change. The parent's code runs inside this call, so a state pointer or item reference taken
// before it may be stale afterwards.
LRESULT NotifyItem(HWND hwnd, UINT code, int item, int sub_item, UINT old_state, UINT new_state, UINT changed,
                   LPARAM param) {
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.iSubItem = sub_item;
    nm.uOldState = old_state;
    nm.uNewState = new_state;
    nm.uChanged = changed;
    nm.lParam = param;
    return NotifyParent(hwnd, nm.hdr, code);
}

// One item's state change with its two notifications. Returns false if refused.
bool ChangeOne(HWND hwnd, int item, UINT state, UINT mask) {
    auto* st = Alive(hwnd);
    if (!st || !st->ValidItem(item)) return false;
    UINT old_state = st->Item(item).state;
    // Bits outside mask keep their old value. With focused as 1 and selected as 2, an old state of
    // 3, state 0 and mask 2 give 1: the selection goes and the focus stays.
    UINT new_state = (old_state & ~mask) | (state & mask);
    // A change that alters nothing counts as success and sends no notification.
    if (new_state == old_state) return true;
    // Copied now because LVN_ITEMCHANGED needs it after the parent has had a chance to remove the
    // item.
    LPARAM param = st->Item(item).param;
    if (NotifyItem(hwnd, LVN_ITEMCHANGING, item, 0, old_state, new_state, LVIF_STATE, param)) return false;
    st = Alive(hwnd);
    if (!st || !st->ValidItem(item)) return false;
    // Stored between the two notifications, so the parent still finds the old state during the
    // first and the new one during the second.
    ListViewSetState(*st, item, new_state);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyItem(hwnd, LVN_ITEMCHANGED, item, 0, old_state, new_state, LVIF_STATE, param);
    return true;
}

// How many items but keep hold bit.
int OtherHolders(ListViewState& st, int keep, UINT bit) {
    // The count includes keep when it holds the bit, so that one is taken off. With three holders,
    // keep among them, the answer is 2; with keep at -1 it is 3.
    return HoldersOf(st, bit).count - (st.ValidItem(keep) && (st.Item(keep).state & bit) ? 1 : 0);
}

// Takes bit from every item but keep: first from the item that took it last, the
// usual one, then from any other while some hold it.
void ClearOthers(HWND hwnd, int keep, UINT bit) {
    auto* st = Alive(hwnd);
    if (!st) return;
    const int last = HoldersOf(*st, bit).last;
    // The hint can be stale, for example after a sort has moved the items, so the bit is tested
    // before it is used. When it is right, the common case of one holder needs no scan of the
    // list.
    if (last != keep && st->ValidItem(last) && (st->Item(last).state & bit)) ChangeOne(hwnd, last, 0, bit);
    for (int i = 0;; ++i) {
        st = Alive(hwnd);
        // Looked up again on each round because ChangeOne notifies the parent. The count ends the
        // scan as soon as no other holder is left; an item whose change the parent refuses stays a
        // holder, and the scan then ends at the last item.
        if (!st || i >= st->Count() || OtherHolders(*st, keep, bit) == 0) return;
        if (i != keep && (st->Item(i).state & bit)) ChangeOne(hwnd, i, 0, bit);
    }
}

// Writes the state directly, without notifications or recounting. That works because the state
// image bits are not among kCountedBits. Turning the boxes on starts each item with a clear box,
// whatever image it had.
void SetCheckBoxes(ListViewState& st, bool on) {
    for (auto& item : st.items) {
        item.state &= ~LVIS_STATEIMAGEMASK;
        if (on) item.state |= kCheckBoxClear;
    }
}

// A linear search for the first item that must come after text. Inserting "b" between "a" and "c"
// in ascending order gives 1. Equal texts do not stop the search, so a new item goes behind its
// equals. The result relies on the items being in that order already.
int SortedPlace(HWND hwnd, const ListViewState& st, const std::string& text) {
    bool descending = HasStyle(hwnd, LVS_SORTDESCENDING);
    auto at = std::find_if(st.items.begin(), st.items.end(), [&](const ListViewItem& item) {
        int cmp = CompareNoCase(text, item.Text(0));
        return descending ? cmp > 0 : cmp < 0;
    });
    return static_cast<int>(at - st.items.begin());
}

LRESULT InsertItem(HWND hwnd, ListViewState& st, const LVITEM* lv) {
    // An item is created by its first text only; further sub-items are filled in later with
    // LVM_SETITEM or LVM_SETITEMTEXT.
    if (!lv || lv->iSubItem != 0) return -1;
    ListViewItem item;
    // LPSTR_TEXTCALLBACK is a marker value and not a pointer to text, so it must be ruled out
    // before the string is read. The item then starts with no text.
    if ((lv->mask & LVIF_TEXT) && lv->pszText && lv->pszText != LPSTR_TEXTCALLBACK) item.SetText(0, lv->pszText);
    if (lv->mask & LVIF_PARAM) item.param = lv->lParam;
    if (lv->mask & LVIF_IMAGE) item.image = lv->iImage;
    if (lv->mask & LVIF_INDENT) item.indent = lv->iIndent;
    if (lv->mask & LVIF_STATE) item.state = lv->state & lv->stateMask;
    // An image given by the caller wins; otherwise the new item gets a clear box like its
    // neighbours.
    if ((st.ex_style & LVS_EX_CHECKBOXES) && !(item.state & LVIS_STATEIMAGEMASK)) item.state |= kCheckBoxClear;
    // An index past the end appends, so callers may pass a very large number. A sort style
    // overrides the requested place altogether.
    int index = std::clamp(lv->iItem, 0, st.Count());
    if (HasStyle(hwnd, LVS_SORTASCENDING) || HasStyle(hwnd, LVS_SORTDESCENDING))
        index = SortedPlace(hwnd, st, item.Text(0));
    // Taken before the item is moved into the vector, for the notification at the end.
    LPARAM param = item.param;
    st.items.insert(st.items.begin() + index, std::move(item));
    // The order matters: counting sets the hint to index when the new item is selected or focused.
    // Shifting after that would push the hint on to index + 1, the wrong item.
    ShiftHints(st, index, 1);
    CountHolder(st, index, 1);
    if (st.selection_mark >= index) ++st.selection_mark;
    if (st.edit_item >= index) ++st.edit_item;
    InvalidateRect(hwnd, nullptr, TRUE);
    // Comes last because the parent may destroy the control here; st is not used after it.
    NotifyItem(hwnd, LVN_INSERTITEM, index, 0, 0, 0, 0, param);
    return index;
}

void ClampTop(HWND hwnd, ListViewState& st) {
    // Keeps the last page full where it can: 30 items at 10 per page allow a top index up to 20. A
    // list shorter than a page always starts at 0, thanks to the inner max.
    st.top_index = std::clamp(st.top_index, 0, std::max(0, st.Count() - ListViewCountPerPage(hwnd)));
}

LRESULT DeleteItem(HWND hwnd, int item) {
    auto* st = Alive(hwnd);
    if (!st || !st->ValidItem(item)) return FALSE;
    // Ended while the item still exists, since the edit belongs to it. This may run the parent's
    // code, hence the second lookup below.
    if (st->edit && st->edit_item == item) ListViewEndLabelEdit(hwnd, true);
    st = Alive(hwnd);
    if (!st || !st->ValidItem(item)) return FALSE;
    // Sent before the removal so the parent can still query the item, typically to release what
    // its param refers to.
    NotifyItem(hwnd, LVN_DELETEITEM, item, 0, 0, 0, 0, st->Item(item).param);
    st = Alive(hwnd);
    if (!st || !st->ValidItem(item)) return FALSE;
    // Must precede the erase, because it reads the item's own state bits. The hints shift only
    // after it.
    CountHolder(*st, item, -1);
    st->items.erase(st->items.begin() + item);
    ShiftHints(*st, item, -1);
    if (st->selection_mark == item)
        st->selection_mark = -1;
    else if (st->selection_mark > item)
        --st->selection_mark;
    // An edit on a later item goes on; its index drops by one to follow that item.
    if (st->edit_item > item) --st->edit_item;
    ClampTop(hwnd, *st);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT DeleteAllItems(HWND hwnd) {
    if (auto* st = Alive(hwnd); st && st->edit) ListViewEndLabelEdit(hwnd, true);
    auto* st = Alive(hwnd);
    if (!st) return FALSE;
    NMLISTVIEW nm{};
    nm.iItem = -1;
    // nm is sent with item -1, as it concerns the whole list.
    bool quiet = NotifyParent(hwnd, nm.hdr, LVN_DELETEALLITEMS) != 0;  // TRUE: no LVN_DELETEITEM each
    for (int i = 0; !quiet; ++i) {
        st = Alive(hwnd);
        // The count is read anew each time because the parent may remove items while it handles
        // the notification.
        if (!st || i >= st->Count()) break;
        NotifyItem(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, st->Item(i).param);
    }
    st = Alive(hwnd);
    if (!st) return FALSE;
    st->items.clear();
    // No items means no holders, so both records are reset as a whole instead of uncounting item
    // by item.
    st->selected_holders = {};
    st->focused_holders = {};
    st->top_index = 0;
    st->selection_mark = -1;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// Fills only the fields named in the mask and leaves the others in the caller's struct untouched.
// State is limited further to the bits in stateMask.
LRESULT GetItem(const ListViewState& st, LVITEM* lv) {
    if (!lv || !st.ValidItem(lv->iItem)) return FALSE;
    const ListViewItem& item = st.Item(lv->iItem);
    if (lv->mask & LVIF_TEXT) CopyOut(item.Text(lv->iSubItem), lv->pszText, lv->cchTextMax);
    if (lv->mask & LVIF_STATE) lv->state = item.state & lv->stateMask;
    if (lv->mask & LVIF_PARAM) lv->lParam = item.param;
    if (lv->mask & LVIF_IMAGE) lv->iImage = item.image;
    if (lv->mask & LVIF_INDENT) lv->iIndent = item.indent;
    return TRUE;
}

LRESULT SetItem(HWND hwnd, const LVITEM* lv) {
    auto* st = Alive(hwnd);
    if (!lv || !st || !st->ValidItem(lv->iItem) || lv->iSubItem < 0) return FALSE;
    ListViewItem& item = st->Item(lv->iItem);
    // A null text clears the sub-item, while the callback marker leaves the stored text as it is.
    if ((lv->mask & LVIF_TEXT) && lv->pszText != LPSTR_TEXTCALLBACK)
        item.SetText(lv->iSubItem, lv->pszText ? lv->pszText : "");
    // Param, image and indent exist once per item, so they are taken only when sub-item 0 is
    // addressed.
    if (lv->iSubItem == 0) {
        if (lv->mask & LVIF_PARAM) item.param = lv->lParam;
        if (lv->mask & LVIF_IMAGE) item.image = lv->iImage;
        if (lv->mask & LVIF_INDENT) item.indent = lv->iIndent;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    // Left until last because it notifies the parent, after which the item reference may dangle. A
    // refused state change returns FALSE although the other fields have been stored.
    if (lv->iSubItem == 0 && (lv->mask & LVIF_STATE))
        return ListViewSetItemState(hwnd, lv->iItem, lv->state, lv->stateMask);
    return TRUE;
}

LRESULT GetNextItem(const ListViewState& st, int start, UINT flags) {
    // An item must hold all the wanted bits. With neither flag given want is 0, which each item
    // meets, so the direct neighbour is returned.
    UINT want = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0u) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0u);
    int step = (flags & LVNI_ABOVE) ? -1 : 1;
    // The search leaves out start itself. A negative start means the whole list: from item 0 going
    // down, or from the last item with LVNI_ABOVE. ValidItem ends the loop at either end.
    for (int i = start < 0 ? (step > 0 ? 0 : st.Count() - 1) : start + step; st.ValidItem(i); i += step)
        if ((st.Item(i).state & want) == want) return i;
    return -1;
}

LRESULT InsertColumn(HWND hwnd, ListViewState& st, int index, const LVCOLUMN* col) {
    if (!col || index < 0) return -1;
    // An index past the end appends the column.
    index = std::min(index, static_cast<int>(st.columns.size()));
    ListViewColumn c;
    if ((col->mask & LVCF_TEXT) && col->pszText) c.text = col->pszText;
    if (col->mask & LVCF_WIDTH) c.width = std::max(col->cx, 0);
    if (col->mask & LVCF_FMT) c.fmt = col->fmt;
    // Without LVCF_SUBITEM the column shows the sub-item whose number equals its position at
    // insertion.
    c.sub_item = (col->mask & LVCF_SUBITEM) ? col->iSubItem : index;
    st.columns.insert(st.columns.begin() + index, std::move(c));
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

LRESULT DeleteColumn(HWND hwnd, ListViewState& st, int index) {
    if (!st.ValidColumn(index)) return FALSE;
    const int sub_item = st.Column(index).sub_item;
    // sub_item was copied out first, as the erase destroys the column it came from. Sub-item 0 is
    // the item's own label and its text stays. Otherwise, deleting the column for sub-item 1 turns
    // the texts a, b, c into a, c, and the column that showed 2 now shows 1.
    st.columns.erase(st.columns.begin() + index);
    // The column's texts go with it and the later ones move down with their
    // columns, so the program finds them at the sub-items it now counts.
    if (sub_item > 0) {
        for (ListViewItem& item : st.items)
            if (sub_item < static_cast<int>(item.texts.size())) item.texts.erase(item.texts.begin() + sub_item);
        for (ListViewColumn& c : st.columns)
            if (c.sub_item > sub_item) --c.sub_item;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT SetColumn(HWND hwnd, ListViewState& st, int index, const LVCOLUMN* col) {
    if (!col || !st.ValidColumn(index)) return FALSE;
    ListViewColumn& c = st.Column(index);
    if ((col->mask & LVCF_TEXT) && col->pszText) c.text = col->pszText;
    if (col->mask & LVCF_WIDTH) c.width = std::max(col->cx, 0);
    if (col->mask & LVCF_FMT) c.fmt = col->fmt;
    if (col->mask & LVCF_SUBITEM) c.sub_item = col->iSubItem;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT GetColumn(const ListViewState& st, int index, LVCOLUMN* col) {
    if (!col || !st.ValidColumn(index)) return FALSE;
    const ListViewColumn& c = st.Column(index);
    if (col->mask & LVCF_TEXT) CopyOut(c.text, col->pszText, col->cchTextMax);
    if (col->mask & LVCF_WIDTH) col->cx = c.width;
    if (col->mask & LVCF_FMT) col->fmt = c.fmt;
    if (col->mask & LVCF_SUBITEM) col->iSubItem = c.sub_item;
    if (col->mask & LVCF_ORDER) col->iOrder = index;
    return TRUE;
}

// LVSCW_AUTOSIZE fits the widest text; LVSCW_AUTOSIZE_USEHEADER also the heading,
// and for the last column fills the rest of the client width.
int AutoWidth(HWND hwnd, const ListViewState& st, int index, bool use_header) {
    const ListViewColumn& c = st.Column(index);
    // Widths are estimated from the text length times a fixed character width, without measuring a
    // font. A longest text of 10 gives 10 * kCharWidth + 12.
    std::size_t widest = use_header ? c.text.size() : 0;
    for (const auto& item : st.items) widest = std::max(widest, item.Text(c.sub_item).size());
    int width = static_cast<int>(widest) * kCharWidth + kAutoSizeMargins;
    if (use_header && index + 1 == static_cast<int>(st.columns.size())) {
        RECT rc{};
        GetClientRect(hwnd, &rc);
        // In a client area 400 wide, a last column starting at 250 gets at least 150, and more if
        // its text needs it.
        width = std::max(width, static_cast<int>(rc.right) - ListViewColumnLeft(st, index));
    }
    return width;
}

LRESULT SetColumnWidth(HWND hwnd, ListViewState& st, int index, int width) {
    if (!st.ValidColumn(index)) return FALSE;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
        width = AutoWidth(hwnd, st, index, width == LVSCW_AUTOSIZE_USEHEADER);
    st.Column(index).width = std::max(width, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT SetItemText(HWND hwnd, ListViewState& st, int item, const LVITEM* lv) {
    if (!lv || !st.ValidItem(item) || lv->iSubItem < 0) return FALSE;
    st.Item(item).SetText(lv->iSubItem, lv->pszText ? lv->pszText : "");
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT GetItemText(const ListViewState& st, int item, LVITEM* lv) {
    if (!lv || !st.ValidItem(item)) return 0;
    return CopyOut(st.Item(item).Text(lv->iSubItem), lv->pszText, lv->cchTextMax);
}

void EnsureVisible(HWND hwnd, ListViewState& st, int item) {
    // At least one row, so that a window too low for a full row still scrolls to the item.
    int page = std::max(1, ListViewCountPerPage(hwnd));
    // Scrolls no further than needed. With top 0 and 10 rows a page, item 12 gives top 3, so it
    // becomes the bottom row; an item above the top becomes the top row.
    if (item < st.top_index)
        st.top_index = item;
    else if (item >= st.top_index + page)
        st.top_index = item - page + 1;
    ClampTop(hwnd, st);
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT Scroll(HWND hwnd, ListViewState& st, int dx, int dy) {
    // dy is in pixels but the list scrolls by whole rows. The division drops fractions, so a
    // distance below one row is raised to one row in its direction; otherwise small scrolls would
    // do nothing.
    int rows = dy / kListViewRowHeight;
    if (rows == 0 && dy != 0) rows = dy > 0 ? 1 : -1;
    st.top_index += rows;
    ClampTop(hwnd, st);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    int total = ListViewColumnLeft(st, static_cast<int>(st.columns.size()));
    // The left edge of the column past the last is the total width. Columns 500 wide in a client
    // area of 400 allow a scroll of 0 to 100; when they all fit, it stays at 0.
    st.scroll_x = std::clamp(st.scroll_x + dx, 0, std::max(0, total - static_cast<int>(rc.right)));
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT SetExtendedStyle(HWND hwnd, ListViewState& st, DWORD mask, DWORD style) {
    DWORD previous = st.ex_style;
    if (mask == 0) mask = kEveryExtendedStyle;
    st.ex_style = (st.ex_style & ~mask) | (style & mask);
    // The exclusive or finds a real switch of the check box style. Setting it again while it is on
    // must not clear the boxes the user has ticked.
    if ((previous ^ st.ex_style) & LVS_EX_CHECKBOXES) SetCheckBoxes(st, (st.ex_style & LVS_EX_CHECKBOXES) != 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    return previous;
}

// Makes item the only selected one, focused and the selection mark.
void SelectOnly(HWND hwnd, int item) {
    // With LVS_SINGLESEL, ListViewSetItemState clears the other selection itself. With multiple
    // selection it would only add to it, so the others are cleared here.
    if (!HasStyle(hwnd, LVS_SINGLESEL)) ClearOthers(hwnd, item, LVIS_SELECTED);
    ListViewSetItemState(hwnd, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (auto* st = Alive(hwnd)) {
        st->selection_mark = item;
        if (st->ValidItem(item)) EnsureVisible(hwnd, *st, item);
    }
}

void ToggleCheck(HWND hwnd, int item) {
    auto* st = Alive(hwnd);
    if (!st || !st->ValidItem(item) || !(st->ex_style & LVS_EX_CHECKBOXES)) return;
    UINT image = st->Item(item).state & LVIS_STATEIMAGEMASK;
    // An item with no state image counts as unticked, so its first toggle ticks it.
    ListViewSetItemState(hwnd, item, image == kCheckBoxTicked ? kCheckBoxClear : kCheckBoxTicked, LVIS_STATEIMAGEMASK);
}

void SendClick(HWND hwnd, UINT code, const LVHITTESTINFO& hit) {
    NMITEMACTIVATE nm{};
    nm.iItem = hit.iItem;
    nm.iSubItem = hit.iSubItem;
    nm.ptAction = hit.pt;
    nm.uKeyFlags = (IsKeyDown(VK_MENU) ? LVKF_ALT : 0u) | (IsKeyDown(VK_CONTROL) ? LVKF_CONTROL : 0u) |
                   (IsKeyDown(VK_SHIFT) ? LVKF_SHIFT : 0u);
    NotifyParent(hwnd, nm.hdr, code);
}

void OnButtonDown(HWND hwnd, UINT msg, LPARAM lParam) {
    SetFocus(hwnd);
    // Moving the focus sends messages that may run the program's code, which can destroy this
    // window.
    if (!IsWindow(hwnd)) return;
    LVHITTESTINFO hit{};
    hit.pt = MousePoint(lParam);
    // Two tests of the same point: select decides which item the click acts on, and hit, tested
    // with sub-items, is what the notifications report.
    LVHITTESTINFO select = hit;
    int item = ListViewHitTest(hwnd, select, false);
    ListViewHitTest(hwnd, hit, true);
    if (msg == WM_LBUTTONDBLCLK) {
        SendClick(hwnd, NM_DBLCLK, hit);
        if (item >= 0 && IsWindow(hwnd)) SendClick(hwnd, LVN_ITEMACTIVATE, hit);
        return;
    }
    bool right = msg == WM_RBUTTONDOWN;
    if (item >= 0 && !right && (select.flags & LVHT_ONITEMSTATEICON)) {
        ToggleCheck(hwnd, item);
    } else if (item >= 0) {
        auto* st = Alive(hwnd);
        bool ctrl = IsKeyDown(VK_CONTROL) && !HasStyle(hwnd, LVS_SINGLESEL);
        bool selected = st && (st->Item(item).state & LVIS_SELECTED);
        if (ctrl && !right)
            ListViewSetItemState(hwnd, item, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        else if (!(right && selected))
            SelectOnly(hwnd, item);
    } else if (!right) {
        // A left click beside the items deselects them all; a right click there changes nothing.
        ListViewSetItemState(hwnd, -1, 0, LVIS_SELECTED);
    }
    if (IsWindow(hwnd)) SendClick(hwnd, right ? NM_RCLICK : NM_CLICK, hit);
}

void OnKeyDown(HWND hwnd, WPARAM vk) {
    NMLVKEYDOWN nm{};
    nm.wVKey = static_cast<WORD>(vk);
    NotifyParent(hwnd, nm.hdr, LVN_KEYDOWN);
    auto* st = Alive(hwnd);
    // With no items the upper bound of the clamp at the end would be -1, below its lower bound,
    // which std::clamp does not allow.
    if (!st || st->items.empty()) return;
    int focus = static_cast<int>(GetNextItem(*st, -1, LVNI_FOCUSED));
    int page = std::max(1, ListViewCountPerPage(hwnd));
    int target;
    switch (vk) {
        // With nothing focused, focus is -1: Up is sent to item 0 explicitly, and Down reaches it
        // as -1 + 1. Targets may run over here; the final clamp turns 3 - 10 = -7 into 0.
        case VK_UP: target = focus < 0 ? 0 : focus - 1; break;
        case VK_DOWN: target = focus + 1; break;
        case VK_PRIOR: target = focus - page; break;
        case VK_NEXT: target = focus + page; break;
        case VK_HOME: target = 0; break;
        case VK_END: target = st->Count() - 1; break;
        case VK_SPACE:
            if (focus >= 0) ToggleCheck(hwnd, focus);
            return;
        case VK_F2:
            if (focus >= 0 && HasStyle(hwnd, LVS_EDITLABELS)) ListViewEditLabel(hwnd, focus);
            return;
        default: return;
    }
    SelectOnly(hwnd, std::clamp(target, 0, st->Count() - 1));
}

void CreateHeader(HWND hwnd, ListViewState& st) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // The header window is created in any view and merely left hidden where no headings are due,
    // so LVM_GETHEADER has a handle to return.
    bool shown = (Style(hwnd) & LVS_TYPEMASK) == LVS_REPORT && !HasStyle(hwnd, LVS_NOCOLUMNHEADER);
    st.header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | (shown ? WS_VISIBLE : 0), 0, 0, rc.right,
                               ListViewHeaderHeight(hwnd), hwnd, nullptr, nullptr, nullptr);
}

void PaintList(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    ListViewPaint(hwnd, dc);
    if (IsWindow(hwnd)) EndPaint(hwnd, &ps);
}

// Returns the list that was set before, null if there was none. The previous one is handed back
// and not destroyed.
LRESULT SetImageList(ListViewState& st, WPARAM which, LPARAM list) {
    if (!ValidImageList(which)) return 0;
    HIMAGELIST previous = st.image_lists[which];
    st.image_lists[which] = reinterpret_cast<HIMAGELIST>(list);
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT SortItems(HWND hwnd, WPARAM sort_param, LPARAM compare) {
    auto* st = Alive(hwnd);
    auto fn = reinterpret_cast<PFNLVCOMPARE>(compare);
    if (!st || !fn) return FALSE;
    // Sorts a copy because the comparison is the program's own function and may send messages to
    // this control, which would upset a sort running on the live vector. It receives the items'
    // params, not their indices. Items that compare equal keep their order.
    std::vector<ListViewItem> sorted = st->items;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const ListViewItem& a, const ListViewItem& b) {
        return fn(a.param, b.param, static_cast<LPARAM>(sort_param)) < 0;
    });
    st = Alive(hwnd);  // the comparison may have called back into the control
    // If items came or went meanwhile, the copy no longer matches the list and is dropped, leaving
    // the order as it was.
    if (!st || st->items.size() != sorted.size()) return FALSE;
    st->items = std::move(sorted);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT ListMessage(HWND hwnd, ListViewState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
    int index = static_cast<int>(wParam);
    auto* lv = reinterpret_cast<LVITEM*>(lParam);
    switch (msg) {
        case LVM_INSERTITEM: return InsertItem(hwnd, st, lv);
        case LVM_DELETEITEM: return DeleteItem(hwnd, index);
        case LVM_DELETEALLITEMS: return DeleteAllItems(hwnd);
        case LVM_GETITEM: return GetItem(st, lv);
        case LVM_SETITEM: return SetItem(hwnd, lv);
        case LVM_GETITEMCOUNT: return st.Count();
        // Only reserves memory for that many items; the item count does not change.
        case LVM_SETITEMCOUNT: st.items.reserve(wParam); return TRUE;
        case LVM_SETITEMTEXT: return SetItemText(hwnd, st, index, lv);
        case LVM_GETITEMTEXT: return GetItemText(st, index, lv);
        case LVM_SETITEMSTATE: return lv ? ListViewSetItemState(hwnd, index, lv->state, lv->stateMask) : FALSE;
        case LVM_GETITEMSTATE: return st.ValidItem(index) ? st.Item(index).state & static_cast<UINT>(lParam) : 0;
        case LVM_GETNEXTITEM: return GetNextItem(st, index, LOWORD(lParam));
        case LVM_GETSELECTEDCOUNT: return st.selected_holders.count;
        case LVM_GETSELECTIONMARK: return st.selection_mark;
        case LVM_SETSELECTIONMARK: {
            int previous = st.selection_mark;
            st.selection_mark = static_cast<int>(lParam);
            return previous;
        }
        case LVM_INSERTCOLUMN: return InsertColumn(hwnd, st, index, reinterpret_cast<const LVCOLUMN*>(lParam));
        case LVM_DELETECOLUMN: return DeleteColumn(hwnd, st, index);
        case LVM_SETCOLUMN: return SetColumn(hwnd, st, index, reinterpret_cast<const LVCOLUMN*>(lParam));
        case LVM_GETCOLUMN: return GetColumn(st, index, reinterpret_cast<LVCOLUMN*>(lParam));
        // The width is in the low word and must be sign-extended, or the negative LVSCW_AUTOSIZE
        // values would arrive as large positive widths.
        case LVM_SETCOLUMNWIDTH: return SetColumnWidth(hwnd, st, index, static_cast<SHORT>(LOWORD(lParam)));
        case LVM_GETCOLUMNWIDTH: return st.ValidColumn(index) ? st.Column(index).width : 0;
        case LVM_GETHEADER: return reinterpret_cast<LRESULT>(st.header);
        case LVM_SETEXTENDEDLISTVIEWSTYLE:
            return SetExtendedStyle(hwnd, st, static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
        case LVM_GETEXTENDEDLISTVIEWSTYLE: return st.ex_style;
        case LVM_SETBKCOLOR: ReplaceColor(hwnd, st.bk_color, lParam); return TRUE;
        case LVM_GETBKCOLOR: return st.bk_color;
        case LVM_SETTEXTCOLOR: ReplaceColor(hwnd, st.text_color, lParam); return TRUE;
        case LVM_GETTEXTCOLOR: return st.text_color;
        case LVM_SETTEXTBKCOLOR: ReplaceColor(hwnd, st.text_bk_color, lParam); return TRUE;
        case LVM_GETTEXTBKCOLOR: return st.text_bk_color;
        case LVM_SETIMAGELIST: return SetImageList(st, wParam, lParam);
        case LVM_GETIMAGELIST: return ValidImageList(wParam) ? reinterpret_cast<LRESULT>(st.image_lists[wParam]) : 0;
        case LVM_GETTOPINDEX: return st.top_index;
        case LVM_GETCOUNTPERPAGE: return ListViewCountPerPage(hwnd);
        case LVM_ENSUREVISIBLE:
            if (!st.ValidItem(index)) return FALSE;
            EnsureVisible(hwnd, st, index);
            return TRUE;
        case LVM_SCROLL: return Scroll(hwnd, st, index, static_cast<int>(lParam));
        case LVM_GETITEMRECT: {
            // The caller states which part it wants in rect->left, and the answer comes back in
            // the same RECT. For sub-items, rect->top carries the sub-item number as well.
            auto* rect = reinterpret_cast<RECT*>(lParam);
            return rect && ListViewItemRect(hwnd, index, rect->left, *rect) ? TRUE : FALSE;
        }
        case LVM_GETSUBITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            return rect && ListViewSubItemRect(hwnd, index, rect->top, rect->left, *rect) ? TRUE : FALSE;
        }
        case LVM_HITTEST:
        case LVM_SUBITEMHITTEST: {
            auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
            return info ? ListViewHitTest(hwnd, *info, msg == LVM_SUBITEMHITTEST) : -1;
        }
        case LVM_EDITLABEL:
            if (index < 0) {
                ListViewEndLabelEdit(hwnd, true);
                return 0;
            }
            return reinterpret_cast<LRESULT>(ListViewEditLabel(hwnd, index));
        case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(st.edit);
        case LVM_SORTITEMS: return SortItems(hwnd, wParam, lParam);
        case LVM_REDRAWITEMS:
        case LVM_UPDATE: InvalidateRect(hwnd, nullptr, TRUE); return TRUE;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

// The silent way to set a state: it keeps the holder counts right but asks and tells no one. item
// must be valid.
void ListViewSetState(ListViewState& st, int item, UINT state) {
    CountHolder(st, item, -1);
    st.Item(item).state = state;
    CountHolder(st, item, 1);
}

bool ListViewSetItemState(HWND hwnd, int item, UINT state, UINT mask) {
    auto* st = Alive(hwnd);
    if (!st) return false;
    if (item == -1) {
        bool all = true;
        // ChangeOne stands before the && so that it still runs for the remaining items after one
        // was refused. The result is true only if none was.
        for (int i = 0; (st = Alive(hwnd)) && i < st->Count(); ++i) all = ChangeOne(hwnd, i, state, mask) && all;
        return all;
    }
    if (!st->ValidItem(item)) return false;
    // The old holder gives up the bit before the new one takes it, so the parent never sees two
    // selected items in a single-selection list on this path. If the parent then refuses the new
    // item, nothing may be left selected.
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && HasStyle(hwnd, LVS_SINGLESEL))
        ClearOthers(hwnd, item, LVIS_SELECTED);
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) ClearOthers(hwnd, item, LVIS_FOCUSED);
    return ChangeOne(hwnd, item, state, mask);
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The state is attached at the first creation message and the message then goes on to
    // DefWindowProc through the default case. Messages that come before it find no state and get
    // the default handling.
    if (msg == WM_NCCREATE) {
        auto st = std::make_unique<ListViewState>();
        st->bk_color = st->text_bk_color = GetSysColor(COLOR_WINDOW);
        st->text_color = GetSysColor(COLOR_WINDOWTEXT);
        SetWindowExtra(hwnd, std::move(st));
    }
    auto* st = Extra<ListViewState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (IsListViewMessage(msg)) return ListMessage(hwnd, *st, msg, wParam, lParam);
    switch (msg) {
        case WM_CREATE: CreateHeader(hwnd, *st); return 0;
        case WM_SIZE:
            if (st->header) MoveWindow(st->header, 0, 0, LOWORD(lParam), ListViewHeaderHeight(hwnd), TRUE);
            // Resizing the header can run other code, so the window is checked before st is used
            // again. A taller window fits more rows, which can lower the highest allowed top
            // index.
            if (IsWindow(hwnd)) ClampTop(hwnd, *st);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, msg, lParam); return 0;
        case WM_KEYDOWN: OnKeyDown(hwnd, wParam); return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: OnCommonControlFocus(hwnd, msg, st->focused); return 0;
        case WM_PAINT: PaintList(hwnd); return 0;
        // Asks a dialog to pass arrow keys and characters to the list instead of using them to
        // move between controls.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32::detail
