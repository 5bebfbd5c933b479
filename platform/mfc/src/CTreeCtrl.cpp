/*
 * Wraps tree view operations by filling the control's item structures. The mask in each structure
 * tells the control which fields to read or fill, so it must match the fields set beside it. The
 * setters build a zeroed TVITEM and hand it to SetItem; the getters do the same through GetItem.
 */
#include "mfc/CTreeCtrl.h"

#include <cstring>
#include <vector>

HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                                LPARAM data, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = mask;
    // The structure is shared with calls that fill the text, so its pointer is not const; an
    // insert only reads it.
    insert.item.pszText = const_cast<LPSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.state = state;
    insert.item.stateMask = stateMask;
    insert.item.lParam = data;
    return InsertItem(&insert);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    // No length query: grow the buffer until the text fits with room left.
    std::vector<char> buffer(256);
    for (;;) {
        // Built anew on each pass, because the resize can move the buffer and changes its size.
        TVITEM info{};
        info.mask = TVIF_TEXT;
        info.hItem = item;
        info.pszText = buffer.data();
        info.cchTextMax = static_cast<int>(buffer.size());
        buffer[0] = '\0';
        if (!GetItem(&info)) return CString();
        const size_t length = ::strnlen(buffer.data(), buffer.size());
        // A full buffer may hold cut text: 255 characters in 256 bytes lead to another try with
        // 512.
        if (length + 1 < buffer.size()) return CString(buffer.data(), static_cast<int>(length));
        buffer.resize(buffer.size() * 2);
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
    TVITEM info{};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.pszText = const_cast<LPSTR>(text);
    return SetItem(&info);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
    TVITEM info{};
    info.mask = TVIF_STATE;
    info.hItem = item;
    info.state = state;
    // Only the state bits set in mask change; the others keep their value.
    info.stateMask = mask;
    return SetItem(&info);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    TVITEM info{};
    info.mask = TVIF_PARAM;
    info.hItem = item;
    info.lParam = static_cast<LPARAM>(data);
    return SetItem(&info);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    // Zeroed, so that a failed GetItem yields 0.
    TVITEM info{};
    info.mask = TVIF_PARAM;
    info.hItem = item;
    GetItem(&info);
    return static_cast<DWORD_PTR>(info.lParam);
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
    TVHITTESTINFO info{};
    info.pt = point;
    const HTREEITEM item = HitTest(&info);
    // flags tells which part of the item, or which side of the control, was hit. It may be null
    // when the caller does not need it.
    if (flags) *flags = info.flags;
    return item;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
    // The message takes the item in the rectangle's first bytes.
    std::memcpy(rect, &item, sizeof item);
    return SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)) != 0;
}
