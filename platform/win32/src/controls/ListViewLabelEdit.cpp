/*
 * Edits an item's label in a child window laid over it and writes the text back if the parent
 * agrees. Starting an edit records the child and its item in the list's state; Enter, Esc, loss of
 * focus or the start of another edit lead to the one ending routine, which clears them.
 * Notifications and focus changes run other code, so the list state is looked up again after them,
 * and ending_edit stops the ending from nesting.
 */
#include <algorithm>
#include <vector>

#include "controls/ControlSupport.h"
#include "controls/Edit.h"
#include "controls/ListView.h"

namespace win32::detail {

namespace {

constexpr int kLabelEditId = 1;
constexpr WPARAM kEscapeCharacter = 0x1B;  // the WM_CHAR that Esc types

// The label edit is an ordinary "Edit" with this procedure in front: Enter and Esc
// end the edit (the edit wants them even inside a dialog), so does losing the focus.
LRESULT CALLBACK LabelEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_GETDLGCODE: return EditProc(edit, msg, wParam, lParam) | DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
                ListViewEndLabelEdit(GetParent(edit), wParam == VK_ESCAPE);  // destroys edit
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == '\r' || wParam == kEscapeCharacter) return 0;
            break;
        case WM_KILLFOCUS: {
            // The parent is read first and the edit handles the message first, because ending the
            // edit destroys the window.
            HWND list = GetParent(edit);
            LRESULT r = EditProc(edit, msg, wParam, lParam);
            ListViewEndLabelEdit(list, false);
            return r;
        }
        default: break;
    }
    return EditProc(edit, msg, wParam, lParam);
}

}  // namespace

HWND ListViewEditLabel(HWND hwnd, int item) {
    auto* st = Extra<ListViewState>(hwnd);
    if (!st || !st->ValidItem(item)) return nullptr;
    if (st->edit) ListViewEndLabelEdit(hwnd, false);
    if (GetFocus() != hwnd) SetFocus(hwnd);
    st = IsWindow(hwnd) ? Extra<ListViewState>(hwnd) : nullptr;
    if (!st || !st->ValidItem(item)) return nullptr;

    std::string text = st->Item(item).Text(0);
    NMLVDISPINFO begin{};
    begin.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    begin.item.iItem = item;
    begin.item.pszText = text.data();
    // The size counts the terminating null: "abc" gives 4. The buffer is a copy, so what the
    // parent writes there does not reach the item.
    begin.item.cchTextMax = static_cast<int>(text.size()) + 1;
    begin.item.state = st->Item(item).state;
    begin.item.lParam = st->Item(item).param;
    if (NotifyParent(hwnd, begin.hdr, LVN_BEGINLABELEDIT)) return nullptr;  // refused
    st = IsWindow(hwnd) ? Extra<ListViewState>(hwnd) : nullptr;
    if (!st || !st->ValidItem(item)) return nullptr;

    RECT label{};
    ListViewItemRect(hwnd, item, LVIR_LABEL, label);
    HWND edit =
        CreateWindowEx(0, WC_EDIT, st->Item(item).Text(0).c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                       label.left, label.top, label.right - label.left, label.bottom - label.top, hwnd,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelEditId)), nullptr, nullptr);
    if (!edit) return nullptr;
    SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEditProc));
    // Recorded before the focus moves, since a WM_KILLFOCUS can end the edit only if st->edit is
    // set.
    st->edit = edit;
    st->edit_item = item;
    SendMessage(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
    return edit;
}

void ListViewEndLabelEdit(HWND hwnd, bool cancel) {
    auto* st = IsWindow(hwnd) ? Extra<ListViewState>(hwnd) : nullptr;
    // Moving the focus or destroying the edit below can send it WM_KILLFOCUS, which calls back
    // into here; the flag makes that inner call return at once.
    if (!st || !st->edit || st->ending_edit) return;
    st->ending_edit = true;
    HWND edit = st->edit;
    int item = st->edit_item;

    std::string typed = WindowText(edit);
    std::vector<char> buffer(typed.begin(), typed.end());
    // Leaves the parent at least MAX_PATH characters to rewrite the text in; a typed text of 300
    // characters gets 301, the extra one for the null.
    buffer.resize(std::max<std::size_t>(buffer.size() + 1, MAX_PATH), '\0');
    NMLVDISPINFO end{};
    end.item.mask = LVIF_TEXT | LVIF_PARAM;
    end.item.iItem = item;
    end.item.pszText = cancel ? nullptr : buffer.data();
    end.item.cchTextMax = cancel ? 0 : static_cast<int>(buffer.size());
    end.item.lParam = st->ValidItem(item) ? st->Item(item).param : 0;
    bool keep = NotifyParent(hwnd, end.hdr, LVN_ENDLABELEDIT) != 0;

    st = IsWindow(hwnd) ? Extra<ListViewState>(hwnd) : nullptr;
    if (!st) return;  // the parent destroyed the list view, and the edit with it
    if (!cancel && keep && st->ValidItem(item)) {
        // The parent may have filled the whole buffer, so the last character is forced to null
        // before it is read as a string.
        buffer.back() = '\0';
        st->Item(item).SetText(0, buffer.data());
    }
    st->edit = nullptr;
    st->edit_item = -1;
    // Focus that has already gone to another window is left there; only an edit that still holds
    // it hands it back to the list.
    if (GetFocus() == edit) SetFocus(hwnd);
    if (IsWindow(edit)) DestroyWindow(edit);
    if (IsWindow(hwnd)) {
        st = Extra<ListViewState>(hwnd);
        st->ending_edit = false;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

}  // namespace win32::detail
