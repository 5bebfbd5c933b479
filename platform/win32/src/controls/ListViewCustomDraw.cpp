/*
 * Runs the NM_CUSTOMDRAW dialogue with the parent, either for one cell, giving back the colours it
 * chose, or for the visible rows of a whole paint. The reply to each stage holds the flags that
 * decide whether a deeper or a later stage is sent. The parent's code runs inside every
 * notification and may delete items or destroy the list view, so the state is fetched again and
 * the item checked before either is used after a send.
 */
#include "controls/ControlSupport.h"
#include "controls/ListView.h"

namespace win32::detail {

namespace {

struct Stage {
    NMLVCUSTOMDRAW cd{};
    LRESULT result = CDRF_DODEFAULT;
};

LRESULT Send(HWND hwnd, NMLVCUSTOMDRAW& cd) { return NotifyParent(hwnd, cd.nmcd.hdr, NM_CUSTOMDRAW); }

NMLVCUSTOMDRAW Base(HWND hwnd, const ListViewState& st, HDC dc) {
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdc = dc;
    GetClientRect(hwnd, &cd.nmcd.rc);
    cd.clrText = st.text_color;
    cd.clrTextBk = st.text_bk_color;
    return cd;
}

// Fills the item part of cd for item (and sub-item when sub_item >= 0).
void ForItem(HWND hwnd, const ListViewState& st, NMLVCUSTOMDRAW& cd, int item, int sub_item) {
    const ListViewItem& it = st.Item(item);
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
    cd.nmcd.lItemlParam = it.param;
    // The focus bit is reported only while the list view's own focused flag is set, so a focused
    // item in an inactive list goes out without CDIS_FOCUS.
    cd.nmcd.uItemState =
        ((it.state & LVIS_SELECTED) ? CDIS_SELECTED : 0u) | ((it.state & LVIS_FOCUSED) && st.focused ? CDIS_FOCUS : 0u);
    cd.iSubItem = sub_item < 0 ? 0 : sub_item;
    // -1 stands for the item as a whole; it and sub-item 0 both get the full row rectangle and
    // iSubItem 0, so only CDDS_SUBITEM in the stage tells them apart.
    if (sub_item <= 0)
        ListViewItemRect(hwnd, item, LVIR_BOUNDS, cd.nmcd.rc);
    else
        ListViewSubItemRect(hwnd, item, sub_item, LVIR_BOUNDS, cd.nmcd.rc);
}

ListViewState* LiveList(HWND hwnd) { return IsWindow(hwnd) ? Extra<ListViewState>(hwnd) : nullptr; }

}  // namespace

CellColors ListViewCustomDraw(HWND hwnd, int item, int sub_item, HDC dc) {
    auto* st = LiveList(hwnd);
    if (!st) return CellColors{0, 0, false};
    CellColors colors{st->text_color, st->text_bk_color, false};
    if (!st->ValidItem(item)) return colors;
    NMLVCUSTOMDRAW cd = Base(hwnd, *st, dc);
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    LRESULT wants = Send(hwnd, cd);
    // Without CDRF_NOTIFYITEMDRAW the list's own colours stand, and changes made to cd during
    // prepaint are dropped.
    if (!(wants & CDRF_NOTIFYITEMDRAW) || !(st = LiveList(hwnd)) || !st->ValidItem(item)) return colors;

    cd = Base(hwnd, *st, dc);
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    ForItem(hwnd, *st, cd, item, -1);
    LRESULT item_result = Send(hwnd, cd);
    colors = CellColors{cd.clrText, cd.clrTextBk, (item_result & CDRF_SKIPDEFAULT) != 0};
    if (!(item_result & CDRF_NOTIFYSUBITEMDRAW) || !(st = LiveList(hwnd)) || !st->ValidItem(item)) return colors;

    // cd is kept from the item stage, so colours set for the item are the starting colours of the
    // sub-item.
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    ForItem(hwnd, *st, cd, item, sub_item);
    LRESULT sub_result = Send(hwnd, cd);
    return CellColors{cd.clrText, cd.clrTextBk, (sub_result & CDRF_SKIPDEFAULT) != 0};
}

void ListViewPaint(HWND hwnd, HDC dc) {
    auto* st = LiveList(hwnd);
    if (!st) return;
    NMLVCUSTOMDRAW cd = Base(hwnd, *st, dc);
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    LRESULT wants = Send(hwnd, cd);
    // With top_index 5 and 10 full rows, last is 15, which makes 11 rows; running past the last
    // item ends the loop at the ValidItem check.
    int last = st->top_index + ListViewCountPerPage(hwnd);  // and the part-shown row below
    for (int item = st->top_index; (wants & CDRF_NOTIFYITEMDRAW) && item <= last; ++item) {
        if (!(st = LiveList(hwnd)) || !st->ValidItem(item)) break;
        cd = Base(hwnd, *st, dc);
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        ForItem(hwnd, *st, cd, item, -1);
        LRESULT item_result = Send(hwnd, cd);
        // The column count is read again on each turn because the parent may remove columns while
        // it handles a stage.
        for (std::size_t c = 0; (item_result & CDRF_NOTIFYSUBITEMDRAW); ++c) {
            if (!(st = LiveList(hwnd)) || !st->ValidItem(item) || c >= st->columns.size()) break;
            cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
            ForItem(hwnd, *st, cd, item, st->columns[c].sub_item);
            Send(hwnd, cd);
        }
        // The item's own reply asks for this stage; the flag in the prepaint reply governs only
        // the final CDDS_POSTPAINT.
        if ((item_result & CDRF_NOTIFYPOSTPAINT) && (st = LiveList(hwnd)) && st->ValidItem(item)) {
            cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
            ForItem(hwnd, *st, cd, item, -1);
            Send(hwnd, cd);
        }
    }
    if ((wants & CDRF_NOTIFYPOSTPAINT) && (st = LiveList(hwnd))) {
        cd = Base(hwnd, *st, dc);
        cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
        Send(hwnd, cd);
    }
}

}  // namespace win32::detail
