/*
 * Runs a tree view on top of the item model: TreeViewProc makes the state at WM_NCCREATE, passes
 * the tree view messages to TreeMessage and routes input, focus, size and paint. Clicks and keys
 * become calls of TreeViewSelect and TreeViewExpand, which ask the parent first, change the model,
 * then report. scroll_top counts rows of the display order, which holds only items whose parents
 * are all expanded, so it is clamped again when that order shrinks. A notification can destroy the
 * window or delete items, so code that goes on afterwards fetches the state and nodes again.
 */
#include "controls/TreeView.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "controls/ControlSupport.h"

namespace win32::detail {

std::string TreeViewState::Describe() const {
    std::string d = std::to_string(model.Count()) + " items";
    if (const TreeNode* node = model.Find(caret)) d += ", caret \"" + node->text + "\"";
    return d;
}

namespace {

// Gives null once the window is gone. A pointer from before a notification must be replaced by a
// fresh one from here, since the parent's handler may have destroyed the window and its state.
TreeViewState* Alive(HWND hwnd) { return IsWindow(hwnd) ? Extra<TreeViewState>(hwnd) : nullptr; }

// Takes a snapshot for a notification. An item that is null or no longer in the model yields its
// handle with zero state and data, so callers need no check of their own.
TVITEM Describe(const TreeViewState& st, HTREEITEM item) {
    TVITEM tv{};
    tv.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    tv.hItem = item;
    if (const TreeNode* node = st.model.Find(item)) {
        tv.state = node->state;
        tv.stateMask = 0xFFFF;
        tv.lParam = node->param;
    }
    return tv;
}

int VisibleRows(HWND hwnd, const TreeViewState& st) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // Counts whole rows only: 100 pixels at height 16 give 6. The result is at least 1, so
    // scrolling still works in a window lower than one row.
    return std::max(1, static_cast<int>(rc.bottom) / std::max(1, st.item_height));
}

void ClampScroll(HWND hwnd, TreeViewState& st) {
    int visible = static_cast<int>(st.model.VisibleOrder().size());
    // The last full page is the limit: 10 visible items with room for 4 rows allow scroll_top 0 to
    // 6, and a tree that fits allows just 0.
    st.scroll_top = std::clamp(st.scroll_top, 0, std::max(0, visible - VisibleRows(hwnd, st)));
}

int RowOf(const TreeViewState& st, HTREEITEM item) {
    auto order = st.model.VisibleOrder();
    auto at = std::find(order.begin(), order.end(), item);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

// Expands every parent of item (as TVM_EXPAND does) and scrolls it into view.
bool EnsureVisible(HWND hwnd, HTREEITEM item) {
    auto* st = Alive(hwnd);
    if (!st || !st->model.Find(item)) return false;
    // The parents are gathered as handles before any expansion, because the notifications sent by
    // TreeViewExpand can delete nodes and leave a walk by pointer dangling.
    std::vector<HTREEITEM> parents;
    for (const TreeNode* node = st->model.Find(item); node && node->parent; node = st->model.Find(node->parent))
        parents.push_back(node->parent);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) TreeViewExpand(hwnd, *it, TVE_EXPAND, false);
    if (!(st = Alive(hwnd))) return false;
    int row = RowOf(*st, item);
    // Still hidden, for example because the parent refused an expansion, or deleted in the
    // meantime.
    if (row < 0) return false;
    int rows = VisibleRows(hwnd, *st);
    // Scrolls by the least amount: with 5 rows from scroll_top 2, row 10 gives 10 - 5 + 1 = 6 and
    // becomes the last row shown.
    if (row < st->scroll_top)
        st->scroll_top = row;
    else if (row >= st->scroll_top + rows)
        st->scroll_top = row - rows + 1;
    ClampScroll(hwnd, *st);
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

int TextLeft(HWND hwnd, const TreeViewState& st, HTREEITEM item) {
    // TVS_LINESATROOT gives the top level a slot of its own. At level 2 with that style, indent 10
    // and an image list, the text starts at 3 * 10 + 3 + 16 = 49.
    int slots = st.model.Level(item) + (HasStyle(hwnd, TVS_LINESATROOT) ? 1 : 0);
    return slots * st.indent + 3 + (st.image_lists[0] ? 16 : 0);
}

// Hands back the parent's answer; callers take nonzero to TVN_SELCHANGING or TVN_ITEMEXPANDING as
// a refusal.
LRESULT Notify(HWND hwnd, UINT code, UINT action, const TVITEM& old_item, const TVITEM& new_item) {
    NMTREEVIEW nm{};
    nm.action = action;
    nm.itemOld = old_item;
    nm.itemNew = new_item;
    return NotifyParent(hwnd, nm.hdr, code);
}

// Called before the items leave the model, so that itemOld can carry their state and data. Stops
// as soon as a handler destroys the window, because st is then gone too.
void DeleteNotify(HWND hwnd, const TreeViewState& st, const std::vector<HTREEITEM>& items) {
    for (HTREEITEM item : items) {
        TVITEM old_item = Describe(st, item);
        NMTREEVIEW nm{};
        nm.itemOld = old_item;
        NotifyParent(hwnd, nm.hdr, TVN_DELETEITEM);
        if (!IsWindow(hwnd)) return;
    }
}

LRESULT InsertItem(HWND hwnd, TreeViewState& st, const TVINSERTSTRUCT* is) {
    if (!is) return 0;
    const TVITEM& tv = is->item;
    TreeNode node;
    // LPSTR_TEXTCALLBACK is a marker and not a readable address, so it must not be copied as a
    // string; the text stays empty then.
    if ((tv.mask & TVIF_TEXT) && tv.pszText && tv.pszText != LPSTR_TEXTCALLBACK) node.text = tv.pszText;
    if (tv.mask & TVIF_STATE) node.state = tv.state & tv.stateMask;
    if (tv.mask & TVIF_PARAM) node.param = tv.lParam;
    if (tv.mask & TVIF_IMAGE) node.image = tv.iImage;
    if (tv.mask & TVIF_SELECTEDIMAGE) node.selected_image = tv.iSelectedImage;
    if (tv.mask & TVIF_CHILDREN) node.children_flag = tv.cChildren;
    HTREEITEM item = st.model.Insert(is->hParent, is->hInsertAfter, std::move(node));
    if (item) InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(item);
}

LRESULT DeleteItem(HWND hwnd, HTREEITEM item) {
    auto* st = Alive(hwnd);
    if (!st) return FALSE;
    if (item == nullptr || item == TVI_ROOT) {
        std::vector<HTREEITEM> all;
        for (HTREEITEM root : std::vector<HTREEITEM>(st->model.Roots())) {
            auto removed = st->model.Remove(root);
            all.insert(all.end(), removed.begin(), removed.end());
        }
        // The notifications name items already gone; their data went with them.
        st->caret = st->drop_hilite = nullptr;
        st->scroll_top = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        // The model, the caret and the scroll position are already reset here, so a handler that
        // queries or refills the control meets a consistent tree.
        for (HTREEITEM gone : all) {
            NMTREEVIEW nm{};
            nm.itemOld.mask = TVIF_HANDLE;
            nm.itemOld.hItem = gone;
            NotifyParent(hwnd, nm.hdr, TVN_DELETEITEM);
            if (!IsWindow(hwnd)) break;
        }
        return TRUE;
    }
    const TreeNode* node = st->model.Find(item);
    if (!node) return FALSE;
    // A deleted caret passes to the next sibling, else the previous, else the parent.
    HTREEITEM successor = nullptr;
    // The successor is worked out before the notifications and the removal, while the siblings can
    // still be read. A caret anywhere below item counts too, as the whole subtree goes.
    bool caret_goes = st->caret == item || st->model.IsAncestor(item, st->caret);
    if (caret_goes) {
        const auto& siblings = st->model.SiblingsOf(*node);
        auto at = std::find(siblings.begin(), siblings.end(), item);
        if (at + 1 != siblings.end())
            successor = *(at + 1);
        else if (at != siblings.begin())
            successor = *(at - 1);
        else
            successor = node->parent;
    }
    // Gathers the whole subtree before the first notification, so handlers cannot disturb the
    // walk. Parents come before their children: A over B and C is reported as A, C, B.
    DeleteNotify(hwnd, *st, [&] {
        std::vector<HTREEITEM> doomed;
        std::vector<HTREEITEM> stack{item};
        while (!stack.empty()) {
            HTREEITEM h = stack.back();
            stack.pop_back();
            doomed.push_back(h);
            if (const TreeNode* n = st->model.Find(h))
                stack.insert(stack.end(), n->children.begin(), n->children.end());
        }
        return doomed;
    }());
    // A handler may have deleted item itself, which counts as success; only a destroyed window
    // answers false.
    if (!(st = Alive(hwnd)) || !st->model.Find(item)) return st != nullptr;
    // Asked again, as a handler may have moved the caret in the meantime.
    caret_goes = st->caret == item || st->model.IsAncestor(item, st->caret);
    st->model.Remove(item);
    if (st->drop_hilite && !st->model.Find(st->drop_hilite)) st->drop_hilite = nullptr;
    ClampScroll(hwnd, *st);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (caret_goes) {
        // Nulled first, so that TreeViewSelect does not report a removed handle as the old caret.
        // The lookup below skips a successor that is null or was deleted by a handler.
        st->caret = nullptr;
        if (st->model.Find(successor)) TreeViewSelect(hwnd, successor, TVC_UNKNOWN);
    }
    return TRUE;
}

LRESULT GetItem(const TreeViewState& st, TVITEM* tv) {
    if (!tv) return FALSE;
    const TreeNode* node = st.model.Find(tv->hItem);
    if (!node) return FALSE;
    if (tv->mask & TVIF_TEXT) CopyOut(node->text, tv->pszText, tv->cchTextMax);
    if (tv->mask & TVIF_STATE) tv->state = node->state & tv->stateMask;
    if (tv->mask & TVIF_PARAM) tv->lParam = node->param;
    if (tv->mask & TVIF_IMAGE) tv->iImage = node->image;
    if (tv->mask & TVIF_SELECTEDIMAGE) tv->iSelectedImage = node->selected_image;
    // Reports the effective answer of HasChildren and not the raw flag, so -1 never gets out.
    if (tv->mask & TVIF_CHILDREN) tv->cChildren = st.model.HasChildren(*node) ? 1 : 0;
    return TRUE;
}

LRESULT SetItem(HWND hwnd, TreeViewState& st, const TVITEM* tv) {
    if (!tv) return FALSE;
    TreeNode* node = st.model.Find(tv->hItem);
    if (!node) return FALSE;
    if ((tv->mask & TVIF_TEXT) && tv->pszText && tv->pszText != LPSTR_TEXTCALLBACK) node->text = tv->pszText;
    // Bits outside stateMask keep their value: state 0x22 with mask 0x02 and new state 0 becomes
    // 0x20.
    if (tv->mask & TVIF_STATE) node->state = (node->state & ~tv->stateMask) | (tv->state & tv->stateMask);
    if (tv->mask & TVIF_PARAM) node->param = tv->lParam;
    if (tv->mask & TVIF_IMAGE) node->image = tv->iImage;
    if (tv->mask & TVIF_SELECTEDIMAGE) node->selected_image = tv->iSelectedImage;
    if (tv->mask & TVIF_CHILDREN) node->children_flag = tv->cChildren;
    // The new state bits may have collapsed the item, leaving fewer rows than before.
    ClampScroll(hwnd, st);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

HTREEITEM Neighbour(const std::vector<HTREEITEM>& list, HTREEITEM item, int step) {
    auto at = std::find(list.begin(), list.end(), item);
    if (at == list.end()) return nullptr;
    // Signed, so that a step back from the first entry gives -1 and is turned into null rather
    // than wrapping to a huge index.
    long long index = (at - list.begin()) + step;
    return index >= 0 && index < static_cast<long long>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

// Codes relative to an item answer null when the model does not know it, except that TVGN_CHILD
// takes null or TVI_ROOT as the root of the tree and gives the first top item.
LRESULT GetNextItem(const TreeViewState& st, UINT code, HTREEITEM item) {
    const TreeNode* node = st.model.Find(item);
    const auto& roots = st.model.Roots();
    HTREEITEM result = nullptr;
    switch (code) {
        case TVGN_ROOT: result = roots.empty() ? nullptr : roots.front(); break;
        case TVGN_NEXT:
        case TVGN_PREVIOUS:
            if (node) result = Neighbour(st.model.SiblingsOf(*node), item, code == TVGN_NEXT ? 1 : -1);
            break;
        case TVGN_PARENT:
            if (node) result = node->parent;
            break;
        case TVGN_CHILD:
            if (item == nullptr || item == TVI_ROOT)
                result = roots.empty() ? nullptr : roots.front();
            else if (node && !node->children.empty())
                result = node->children.front();
            break;
        case TVGN_CARET: result = st.caret; break;
        case TVGN_DROPHILITE: result = st.drop_hilite; break;
        case TVGN_FIRSTVISIBLE: {
            auto order = st.model.VisibleOrder();
            if (st.scroll_top < static_cast<int>(order.size())) result = order[static_cast<std::size_t>(st.scroll_top)];
            break;
        }
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE:
            // Steps through the display order, so it crosses levels: after an expanded item with
            // children comes its first child, not its next sibling.
            if (node) result = Neighbour(st.model.VisibleOrder(), item, code == TVGN_NEXTVISIBLE ? 1 : -1);
            break;
        // The last item of the display order, which may lie below the window's bottom edge.
        case TVGN_LASTVISIBLE: {
            auto order = st.model.VisibleOrder();
            if (!order.empty()) result = order.back();
            break;
        }
        default: break;
    }
    return reinterpret_cast<LRESULT>(result);
}

LRESULT SelectItem(HWND hwnd, TreeViewState& st, UINT code, HTREEITEM item) {
    // Null passes, as it clears the caret or the drop highlight.
    if (item && !st.model.Find(item)) return FALSE;
    switch (code) {
        case TVGN_CARET: return TreeViewSelect(hwnd, item, TVC_UNKNOWN) ? TRUE : FALSE;
        case TVGN_DROPHILITE:
            st.drop_hilite = item;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TVGN_FIRSTVISIBLE: {
            // EnsureVisible expands the parents, so RowOf finds a row below, and it has already
            // asked for the repaint.
            if (!item || !EnsureVisible(hwnd, item)) return FALSE;
            auto* alive = Alive(hwnd);
            if (!alive) return FALSE;
            alive->scroll_top = RowOf(*alive, item);
            // Near the end of the tree the clamp wins, and the item then stands lower than the top
            // row.
            ClampScroll(hwnd, *alive);
            return TRUE;
        }
        default: return FALSE;
    }
}

// CLR_NONE answers -1.
LRESULT SetTreeColor(HWND hwnd, COLORREF& color, LPARAM value) {
    return static_cast<LRESULT>(static_cast<LONG>(ReplaceColor(hwnd, color, value)));
}

LRESULT ItemRectMessage(HWND hwnd, WPARAM text_only, LPARAM lParam) {
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (!rect) return FALSE;
    HTREEITEM item = nullptr;
    // The handle must be read before TreeViewItemRect overwrites the same memory with its answer.
    std::memcpy(&item, rect, sizeof item);  // the item handle arrives in the rectangle
    return TreeViewItemRect(hwnd, item, text_only != 0, *rect) ? TRUE : FALSE;
}

void OnButtonDown(HWND hwnd, UINT msg, LPARAM lParam) {
    SetFocus(hwnd);
    if (!IsWindow(hwnd)) return;
    TVHITTESTINFO hit{};
    hit.pt = MousePoint(lParam);
    HTREEITEM item = TreeViewHitTest(hwnd, hit);
    NMHDR nm{};
    // The click is reported even for a press on empty space. A nonzero answer, a press on no item
    // or the right button ends the handling after that, so a right click leaves the selection
    // alone.
    UINT code = msg == WM_RBUTTONDOWN ? NM_RCLICK : msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK;
    // Win32 tells of the click before it moves the selection.
    if (NotifyParent(hwnd, nm, code) || !item || !IsWindow(hwnd) || msg == WM_RBUTTONDOWN) return;
    if (msg == WM_LBUTTONDBLCLK) {
        if (hit.flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON)) TreeViewExpand(hwnd, item, TVE_TOGGLE, true);
        return;
    }
    // A press on the button toggles the item instead of selecting it. With TVS_FULLROWSELECT a
    // press on the indent or to the right of the text selects as well.
    if (hit.flags & TVHT_ONITEMBUTTON)
        TreeViewExpand(hwnd, item, TVE_TOGGLE, true);
    else if ((hit.flags & TVHT_ONITEM) || HasStyle(hwnd, TVS_FULLROWSELECT))
        TreeViewSelect(hwnd, item, TVC_BYMOUSE);
}

void OnKeyDown(HWND hwnd, WPARAM vk) {
    NMTVKEYDOWN nm{};
    nm.wVKey = static_cast<WORD>(vk);
    NotifyParent(hwnd, nm.hdr, TVN_KEYDOWN);
    // The answer to TVN_KEYDOWN is not used. The state is fetched only now because the handler may
    // have destroyed the window.
    auto* st = Alive(hwnd);
    if (!st) return;
    auto order = st->model.VisibleOrder();
    if (order.empty()) return;
    const TreeNode* node = st->model.Find(st->caret);
    HTREEITEM target = nullptr;
    switch (vk) {
        // With no caret, up and down both go to the first item; at either end of the order
        // Neighbour gives null and the caret stays.
        case VK_UP: target = node ? Neighbour(order, st->caret, -1) : order.front(); break;
        case VK_DOWN: target = node ? Neighbour(order, st->caret, 1) : order.front(); break;
        case VK_HOME: target = order.front(); break;
        case VK_END: target = order.back(); break;
        // Left closes an open item first, and only a further press goes to the parent; right
        // mirrors this, opening first and then entering the first child.
        case VK_LEFT:
            if (node && (node->state & TVIS_EXPANDED))
                TreeViewExpand(hwnd, st->caret, TVE_COLLAPSE, true);
            else if (node)
                target = node->parent;
            break;
        case VK_RIGHT:
            if (node && !(node->state & TVIS_EXPANDED) && st->model.HasChildren(*node))
                TreeViewExpand(hwnd, st->caret, TVE_EXPAND, true);
            else if (node && !node->children.empty())
                target = node->children.front();
            break;
        case VK_ADD:
        case VK_SUBTRACT:
            if (node) TreeViewExpand(hwnd, st->caret, vk == VK_ADD ? TVE_EXPAND : TVE_COLLAPSE, true);
            break;
        default: break;
    }
    if (target) TreeViewSelect(hwnd, target, TVC_BYKEYBOARD);
}

void PaintTree(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    TreeViewPaint(hwnd, dc);
    // A handler called while painting may have destroyed the window.
    if (IsWindow(hwnd)) EndPaint(hwnd, &ps);
}

LRESULT TreeMessage(HWND hwnd, TreeViewState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto item = reinterpret_cast<HTREEITEM>(lParam);
    switch (msg) {
        case TVM_INSERTITEM: return InsertItem(hwnd, st, reinterpret_cast<const TVINSERTSTRUCT*>(lParam));
        case TVM_DELETEITEM: return DeleteItem(hwnd, item);
        case TVM_EXPAND: return TreeViewExpand(hwnd, item, static_cast<UINT>(wParam), false) ? TRUE : FALSE;
        case TVM_GETITEMRECT: return ItemRectMessage(hwnd, wParam, lParam);
        case TVM_GETCOUNT: return static_cast<LRESULT>(st.model.Count());
        case TVM_GETINDENT: return st.indent;
        case TVM_SETINDENT:
            st.indent = std::max(static_cast<int>(wParam), 0);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        // wParam is unsigned, so this one test bounds the index from both sides.
        case TVM_GETIMAGELIST: return wParam <= 2 ? reinterpret_cast<LRESULT>(st.image_lists[wParam]) : 0;
        case TVM_SETIMAGELIST: {
            if (wParam > 2) return 0;
            HIMAGELIST previous = st.image_lists[wParam];
            st.image_lists[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
            return reinterpret_cast<LRESULT>(previous);
        }
        case TVM_GETNEXTITEM: return GetNextItem(st, static_cast<UINT>(wParam), item);
        case TVM_SELECTITEM: return SelectItem(hwnd, st, static_cast<UINT>(wParam), item);
        case TVM_GETITEM: return GetItem(st, reinterpret_cast<TVITEM*>(lParam));
        case TVM_SETITEM: return SetItem(hwnd, st, reinterpret_cast<const TVITEM*>(lParam));
        case TVM_GETITEMSTATE: {
            const TreeNode* node = st.model.Find(reinterpret_cast<HTREEITEM>(wParam));
            return node ? node->state & static_cast<UINT>(lParam) : 0;
        }
        case TVM_GETVISIBLECOUNT: return VisibleRows(hwnd, st);
        case TVM_HITTEST: {
            auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
            return info ? reinterpret_cast<LRESULT>(TreeViewHitTest(hwnd, *info)) : 0;
        }
        case TVM_SORTCHILDREN:
            st.model.SortChildren(item, wParam != 0);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case TVM_ENSUREVISIBLE: return EnsureVisible(hwnd, item) ? TRUE : FALSE;
        case TVM_SETITEMHEIGHT: {
            int previous = st.item_height;
            // Taken as a signed 16-bit value, so 0xFFFF means -1 and brings back the default
            // height. The height stored stays above zero, which the division in TreeViewHitTest
            // needs.
            int height = static_cast<int>(static_cast<SHORT>(LOWORD(wParam)));
            st.item_height = height <= 0 ? kTreeItemHeight : height;
            ClampScroll(hwnd, st);
            InvalidateRect(hwnd, nullptr, TRUE);
            return previous;
        }
        case TVM_GETITEMHEIGHT: return st.item_height;
        case TVM_SETBKCOLOR: return SetTreeColor(hwnd, st.bk_color, lParam);
        case TVM_SETTEXTCOLOR: return SetTreeColor(hwnd, st.text_color, lParam);
        case TVM_GETBKCOLOR: return static_cast<LRESULT>(static_cast<LONG>(st.bk_color));
        case TVM_GETTEXTCOLOR: return static_cast<LRESULT>(static_cast<LONG>(st.text_color));
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

bool TreeViewSelect(HWND hwnd, HTREEITEM item, UINT action) {
    auto* st = Alive(hwnd);
    if (!st || (item && !st->model.Find(item))) return false;
    // Selecting the caret again succeeds without any notification.
    if (st->caret == item) return true;
    HTREEITEM old = st->caret;
    if (Notify(hwnd, TVN_SELCHANGING, action, Describe(*st, old), Describe(*st, item))) return false;
    if (!(st = Alive(hwnd)) || (item && !st->model.Find(item))) return false;
    // Uses the caret as it is now and not old, since a handler may have selected something else;
    // otherwise two items could keep TVIS_SELECTED.
    if (TreeNode* node = st->model.Find(st->caret)) node->state &= ~TVIS_SELECTED;
    st->caret = item;
    if (TreeNode* node = st->model.Find(item)) node->state |= TVIS_SELECTED;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (item && !EnsureVisible(hwnd, item)) return false;
    if (!(st = Alive(hwnd))) return false;
    TVITEM old_item = Describe(*st, old);
    old_item.hItem = old;
    Notify(hwnd, TVN_SELCHANGED, action, old_item, Describe(*st, item));
    return true;
}

// Checks the request, asks the parent, changes the state, then reports. Expanding an open item
// succeeds quietly, while collapsing a closed one answers false.
bool TreeViewExpand(HWND hwnd, HTREEITEM item, UINT code, bool by_user) {
    auto* st = Alive(hwnd);
    TreeNode* node = st ? st->model.Find(item) : nullptr;
    if (!node) return false;
    if (code & TVE_COLLAPSERESET) {
        // Walks a copy, since DeleteItem changes the real list and its handlers may change it
        // further.
        for (HTREEITEM child : std::vector<HTREEITEM>(node->children)) DeleteItem(hwnd, child);
        if (!(st = Alive(hwnd)) || !(node = st->model.Find(item))) return false;
        // Without TVIS_EXPANDEDONCE the next expansion notifies again, so the parent can fill in
        // the children anew.
        node->state &= ~(TVIS_EXPANDED | TVIS_EXPANDEDONCE);
        return true;
    }
    UINT action = code & TVE_ACTIONMASK;
    bool expanded = (node->state & TVIS_EXPANDED) != 0;
    // Resolved before the notifications, so the parent is told TVE_EXPAND or TVE_COLLAPSE and not
    // TVE_TOGGLE.
    if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
    // HasChildren also believes a set flag, so an item whose children do not exist yet gets
    // through and the parent can insert them during TVN_ITEMEXPANDING.
    if (action == TVE_EXPAND && !st->model.HasChildren(*node)) return false;
    if (action == TVE_EXPAND && expanded) return true;
    if (action == TVE_COLLAPSE && !expanded) return false;
    if (action != TVE_EXPAND && action != TVE_COLLAPSE) return false;

    // A user's action notifies each time, a program's only until the item has been expanded once;
    // TVIS_EXPANDEDONCE stays set after a plain collapse.
    bool notify = by_user || !(node->state & TVIS_EXPANDEDONCE);
    if (notify && Notify(hwnd, TVN_ITEMEXPANDING, action, TVITEM{}, Describe(*st, item))) return false;
    // The handler may have deleted the item, so node is looked up again before it is written.
    if (!(st = Alive(hwnd)) || !(node = st->model.Find(item))) return false;
    if (action == TVE_EXPAND)
        node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    else
        node->state &= ~TVIS_EXPANDED;
    ClampScroll(hwnd, *st);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (notify) Notify(hwnd, TVN_ITEMEXPANDED, action, TVITEM{}, Describe(*st, item));
    // A caret hidden by the collapse moves up to the collapsed item.
    if (action == TVE_COLLAPSE && (st = Alive(hwnd)) && st->model.IsAncestor(item, st->caret))
        TreeViewSelect(hwnd, item, TVC_UNKNOWN);
    return IsWindow(hwnd) != FALSE;
}

bool TreeViewItemRect(HWND hwnd, HTREEITEM item, bool text_only, RECT& rect) {
    auto* st = Extra<TreeViewState>(hwnd);
    if (!st) return false;
    int row = RowOf(*st, item);
    if (row < 0) return false;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // Negative for rows above the view: row 3 with scroll_top 5 and height 16 gives -32.
    LONG top = (row - st->scroll_top) * st->item_height;
    if (!text_only) {
        rect = RECT{0, top, rc.right, top + st->item_height};
        return true;
    }
    LONG left = TextLeft(hwnd, *st, item);
    LONG width = static_cast<LONG>(st->model.Find(item)->text.size()) * kCharWidth + 6;
    rect = RECT{left, top, left + width, top + st->item_height};
    return true;
}

HTREEITEM TreeViewHitTest(HWND hwnd, TVHITTESTINFO& info) {
    info.hItem = nullptr;
    info.flags = 0;
    auto* st = Extra<TreeViewState>(hwnd);
    if (!st) return nullptr;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // Outside the client area two flags can combine, such as TVHT_ABOVE with TVHT_TOLEFT at a
    // corner, and no item is returned.
    if (info.pt.y < 0) info.flags |= TVHT_ABOVE;
    if (info.pt.y >= rc.bottom) info.flags |= TVHT_BELOW;
    if (info.pt.x < 0) info.flags |= TVHT_TOLEFT;
    if (info.pt.x >= rc.right) info.flags |= TVHT_TORIGHT;
    if (info.flags) return nullptr;
    auto order = st->model.VisibleOrder();
    int row = st->scroll_top + info.pt.y / st->item_height;
    if (row >= static_cast<int>(order.size())) {
        info.flags = TVHT_NOWHERE;
        return nullptr;
    }
    HTREEITEM item = order[static_cast<std::size_t>(row)];
    RECT text{};
    TreeViewItemRect(hwnd, item, true, text);
    const TreeNode* node = st->model.Find(item);
    // A top item gets a button only with TVS_LINESATROOT, since otherwise it has no indent slot to
    // hold one.
    bool has_button = HasStyle(hwnd, TVS_HASBUTTONS) && st->model.HasChildren(*node) &&
                      (node->parent || HasStyle(hwnd, TVS_LINESATROOT));
    LONG button_left = text.left - 3 - st->indent;
    // Tested from right to left, so each branch may assume that the point lies left of the edge
    // tested before.
    if (info.pt.x >= text.right)
        info.flags = TVHT_ONITEMRIGHT;
    else if (info.pt.x >= text.left)
        info.flags = TVHT_ONITEMLABEL;
    else if (has_button && info.pt.x >= button_left && info.pt.x < button_left + st->indent)
        info.flags = TVHT_ONITEMBUTTON;
    else
        info.flags = TVHT_ONITEMINDENT;
    info.hItem = item;
    return item;
}

// Each call runs the stages for one item and returns the colours to use with it. CLR_NONE falls
// back to the system colour, and the parent can replace both colours in the item stage.
CellColors TreeViewCustomDraw(HWND hwnd, HTREEITEM item, HDC dc) {
    auto* st = Alive(hwnd);
    if (!st) return CellColors{0, 0, false};
    COLORREF text = st->text_color == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : st->text_color;
    COLORREF back = st->bk_color == CLR_NONE ? GetSysColor(COLOR_WINDOW) : st->bk_color;
    CellColors colors{text, back, false};
    NMTVCUSTOMDRAW cd{};
    cd.nmcd.hdc = dc;
    GetClientRect(hwnd, &cd.nmcd.rc);
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.clrText = text;
    cd.clrTextBk = back;
    LRESULT wants = NotifyParent(hwnd, cd.nmcd.hdr, NM_CUSTOMDRAW);
    if (!(wants & CDRF_NOTIFYITEMDRAW) || !(st = Alive(hwnd))) return colors;
    const TreeNode* node = st->model.Find(item);
    if (!node) return colors;
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(item);
    cd.nmcd.lItemlParam = node->param;
    cd.nmcd.uItemState =
        ((node->state & TVIS_SELECTED) ? CDIS_SELECTED : 0u) | (st->caret == item && st->focused ? CDIS_FOCUS : 0u);
    TreeViewItemRect(hwnd, item, false, cd.nmcd.rc);
    cd.iLevel = st->model.Level(item);
    // Set again, so that changes made by the parent in the first stage do not carry over to the
    // item.
    cd.clrText = text;
    cd.clrTextBk = back;
    LRESULT result = NotifyParent(hwnd, cd.nmcd.hdr, NM_CUSTOMDRAW);
    // The parent writes its colours into cd, so they are read back after the call; st and node may
    // be gone by now.
    return CellColors{cd.clrText, cd.clrTextBk, (result & CDRF_SKIPDEFAULT) != 0};
}

void TreeViewPaint(HWND hwnd, HDC dc) {
    auto* st = Alive(hwnd);
    if (!st) return;
    auto order = st->model.VisibleOrder();
    int first = st->scroll_top;
    // One row more than fits, for the row cut off at the bottom edge.
    int last = std::min(static_cast<int>(order.size()), first + VisibleRows(hwnd, *st) + 1);
    for (int row = first; row < last; ++row) {
        // order is a copy, so handlers may change the tree during the paint; TreeViewCustomDraw
        // leaves out the item stage for an item that is gone.
        TreeViewCustomDraw(hwnd, order[static_cast<std::size_t>(row)], dc);
        if (!IsWindow(hwnd)) return;
    }
}

LRESULT CALLBACK TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) SetWindowExtra(hwnd, std::make_unique<TreeViewState>());
    auto* st = Extra<TreeViewState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg >= TV_FIRST && msg < TV_FIRST + 0x100) return TreeMessage(hwnd, *st, msg, wParam, lParam);
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, msg, lParam); return 0;
        case WM_KEYDOWN: OnKeyDown(hwnd, wParam); return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: OnCommonControlFocus(hwnd, msg, st->focused); return 0;
        // A taller window shows more rows, so scroll_top may now lie past the last full page.
        case WM_SIZE: ClampScroll(hwnd, *st); return 0;
        case WM_PAINT: PaintTree(hwnd); return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32::detail
