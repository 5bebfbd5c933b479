/*
 * Runs a combo box from a ComboBoxState that holds the items, the selection and whether the list
 * is open. Changes by program go through Select or ShowText and send the parent no selection
 * notification; changes by the user go through UserSelect, ShowDropDown and CloseCancelled, which
 * do. Kinds other than the drop-list have an edit child, whose notifications arrive as WM_COMMAND
 * and are passed on under the combo's own codes. Parent handlers may destroy the combo, so the
 * window is checked again between notifications.
 */
#include "controls/ComboBox.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "controls/ControlSupport.h"

namespace win32::detail {

// Example: three items with the second selected and the list open give "3 items, sel 1, dropped".
std::string ComboBoxState::Describe() const {
    std::string d = std::to_string(list.Count()) + " items";
    if (cur_sel >= 0) d += ", sel " + std::to_string(cur_sel);
    if (dropped) d += ", dropped";
    return d;
}

namespace {

// The low two bits hold the kind: 1 is CBS_SIMPLE, 2 is CBS_DROPDOWN and 3 is CBS_DROPDOWNLIST.
// They are values to compare, not flags to test one by one.
DWORD ComboType(HWND hwnd) { return Style(hwnd) & 0x3; }
bool IsDropList(HWND hwnd) { return ComboType(hwnd) == CBS_DROPDOWNLIST; }
bool HasList(HWND hwnd) { return ComboType(hwnd) != CBS_SIMPLE; }  // a list that drops down

// Shows text in the selection field (the edit part or the drop-list's face).
void ShowText(HWND hwnd, ComboBoxState& st, const std::string& text) {
    if (st.edit) {
        // Setting the edit's text makes it report EN_UPDATE and EN_CHANGE. The flag keeps
        // OnEditCommand from passing these on as if the user had typed.
        st.setting_text = true;
        SetWindowText(st.edit, text.c_str());
        // The state belongs to the window, so the flag is reset only while the window still
        // exists.
        if (IsWindow(hwnd)) st.setting_text = false;
    }
    if (IsWindow(hwnd)) {
        StoreWindowText(hwnd, text);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// An index outside the list becomes -1 and empties the selection field. No notification is sent;
// UserSelect adds those for a user's choice.
void Select(HWND hwnd, ComboBoxState& st, int index) {
    st.cur_sel = st.list.Valid(index) ? index : -1;
    ShowText(hwnd, st, st.cur_sel >= 0 ? st.list.items[static_cast<std::size_t>(index)].text : std::string());
}

// The edit part fills the selection field, left of the drop-down button.
RECT EditPartRect(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // A client width of 100 leaves 83 for the edit when there is a drop-down button, and all 100
    // for CBS_SIMPLE. A control narrower than the button gets width 0 instead of a negative one.
    int width = static_cast<int>(rc.right) - (HasList(hwnd) ? kComboButtonWidth : 0);
    return RECT{0, 0, std::max(width, 0), std::min(static_cast<int>(rc.bottom), kListItemHeight + 8)};
}

void CreateEditPart(HWND hwnd, ComboBoxState& st) {
    // A drop-list keeps edit null, which the message handlers test to tell whether there is an
    // edit part.
    if (IsDropList(hwnd)) return;
    RECT part = EditPartRect(hwnd);
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    if (HasStyle(hwnd, CBS_UPPERCASE)) style |= ES_UPPERCASE;
    if (HasStyle(hwnd, CBS_LOWERCASE)) style |= ES_LOWERCASE;
    std::string text = WindowText(hwnd);
    st.edit = CreateWindowEx(0, WC_EDIT, text.c_str(), style, 0, 0, part.right, part.bottom, hwnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboEditId)), nullptr, nullptr);
}

// The edit part reports to the combo; the combo reports to its parent.
void OnEditCommand(HWND hwnd, ComboBoxState& st, UINT code) {
    switch (code) {
        case EN_CHANGE:
            // The combo's stored text follows the edit even while setting_text is on; only the
            // notification is held back.
            StoreWindowText(hwnd, WindowText(st.edit));
            if (!st.setting_text) CommandParent(hwnd, CBN_EDITCHANGE);
            break;
        case EN_UPDATE:
            if (!st.setting_text) CommandParent(hwnd, CBN_EDITUPDATE);
            break;
        case EN_SETFOCUS: CommandParent(hwnd, CBN_SETFOCUS); break;
        case EN_KILLFOCUS: CommandParent(hwnd, CBN_KILLFOCUS); break;
        default: break;
    }
}

// Opens or closes the list with its notification. Returns false when the parent
// destroyed the combo meanwhile.
bool ShowDropDown(HWND hwnd, bool show) {
    auto* st = Extra<ComboBoxState>(hwnd);
    // True here means the combo still exists, not that anything changed. CBS_SIMPLE and a list
    // already in the wanted state take this way out, so callers can go on with the selection.
    if (!st || !HasList(hwnd) || st->dropped == show) return st != nullptr;
    if (show) {
        // CBN_DROPDOWN goes out before the list counts as open, so a parent can fill the list in
        // its handler. The top index is worked out afterwards and uses the selection that handler
        // left.
        CommandParent(hwnd, CBN_DROPDOWN);
        if (!IsWindow(hwnd)) return false;
        st->dropped = true;
        // The list opens at the selection (as far down as it can scroll).
        st->top_index = std::max(st->cur_sel, 0);
    } else {
        // The flag is cleared first, so a CBN_CLOSEUP handler that asks for the dropped state
        // already gets false.
        st->dropped = false;
        CommandParent(hwnd, CBN_CLOSEUP);
    }
    if (!IsWindow(hwnd)) return false;
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

// A user's change of the selection, then the closing of the list when it is open.
void UserSelect(HWND hwnd, int index, bool close) {
    auto* st = Extra<ComboBoxState>(hwnd);
    if (!st || !st->list.Valid(index)) return;
    // The selection and text change before CBN_SELCHANGE, so the parent's handler reads the new
    // item. CBN_SELENDOK follows, and CBN_CLOSEUP comes last when the list closes.
    Select(hwnd, *st, index);
    if (!IsWindow(hwnd)) return;
    CommandParent(hwnd, CBN_SELCHANGE);
    if (!IsWindow(hwnd)) return;
    CommandParent(hwnd, CBN_SELENDOK);
    if (close && IsWindow(hwnd)) ShowDropDown(hwnd, false);
}

// Closes without touching cur_sel: arrow keys pressed while the list was open have already moved
// the selection.
void CloseCancelled(HWND hwnd) {
    CommandParent(hwnd, CBN_SELENDCANCEL);
    if (IsWindow(hwnd)) ShowDropDown(hwnd, false);
}

void OnKeyDown(HWND hwnd, ComboBoxState& st, WPARAM vk) {
    bool alt = IsKeyDown(VK_MENU);
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        if (st.dropped)
            UserSelect(hwnd, st.cur_sel, true);
        else
            ShowDropDown(hwnd, true);
        return;
    }
    // The arrow keys have already selected the item and sent CBN_SELCHANGE, so Enter only confirms
    // and closes.
    if (st.dropped && vk == VK_RETURN) {
        CommandParent(hwnd, CBN_SELENDOK);
        if (IsWindow(hwnd)) ShowDropDown(hwnd, false);
        return;
    }
    if (st.dropped && vk == VK_ESCAPE) {
        CloseCancelled(hwnd);
        return;
    }
    // With nothing selected (-1), both Up and Down lead to item 0. Up on item 0 and Down on the
    // last item end without a notification, as do Home and End in an empty list.
    int target = st.cur_sel;
    switch (vk) {
        case VK_UP: target = std::max(st.cur_sel - 1, 0); break;
        case VK_DOWN: target = st.cur_sel + 1; break;
        case VK_HOME: target = 0; break;
        case VK_END: target = st.list.Count() - 1; break;
        default: return;
    }
    if (st.list.Valid(target) && target != st.cur_sel) UserSelect(hwnd, target, false);
}

LRESULT AddString(HWND hwnd, ComboBoxState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    int index = msg == CB_ADDSTRING ? st.list.Add(std::move(text), HasStyle(hwnd, CBS_SORT))
                                    : st.list.Insert(static_cast<int>(wParam), std::move(text));
    if (index < 0) return CB_ERR;
    // Keeps the selection on the same item when one is put in at or before it: with item 2
    // selected, an insertion at 1 or 2 makes it 3.
    if (st.cur_sel >= index) ++st.cur_sel;
    return index;
}

LRESULT DeleteString(HWND hwnd, ComboBoxState& st, int index) {
    if (!st.list.Remove(index)) return CB_ERR;
    // Deleting the selected item clears the selection. A drop-list loses its text with it, while
    // an edit part keeps its text, which the user may have typed. Deleting an earlier item moves
    // the index down by one.
    if (st.cur_sel == index) {
        st.cur_sel = -1;
        if (IsDropList(hwnd)) ShowText(hwnd, st, {});
    } else if (st.cur_sel > index) {
        --st.cur_sel;
    }
    return st.list.Count();
}

LRESULT Find(const ComboBoxState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
    const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    // The search position is handed to the list as given; a missing text is searched for as an
    // empty string.
    int after = static_cast<int>(wParam);
    int found = msg == CB_FINDSTRINGEXACT ? st.list.FindExact(after, text) : st.list.FindPrefix(after, text);
    return found < 0 ? CB_ERR : found;
}

LRESULT SetText(HWND hwnd, ComboBoxState& st, LPARAM lParam) {
    std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    // A drop-list can only show one of its items, so setting its text selects the matching item
    // and fails with CB_ERR when there is none. The other kinds take any text and leave cur_sel
    // alone.
    if (IsDropList(hwnd)) {
        int found = st.list.FindExact(-1, text);
        if (found < 0) return CB_ERR;
        Select(hwnd, st, found);
        return TRUE;
    }
    ShowText(hwnd, st, text);
    return TRUE;
}

int DroppedWidth(HWND hwnd, const ComboBoxState& st) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    // The set width acts as a minimum: 80 on a control 120 wide gives 120, and 200 gives 200.
    return std::max(st.dropped_width, static_cast<int>(rc.right - rc.left));
}

LRESULT DroppedRect(HWND hwnd, const ComboBoxState& st, RECT* out) {
    if (!out) return CB_ERR;
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    // An empty list still takes one row and a long one stops at 30. Three items of height 16 reach
    // 3 * 16 + 2 = 50 below the control.
    int rows = std::clamp(st.list.Count(), 1, 30);
    *out = RECT{rc.left, rc.bottom, rc.left + DroppedWidth(hwnd, st), rc.bottom + rows * st.item_height + 2};
    return TRUE;
}

}  // namespace

void ComboBoxUserPick(HWND hwnd, int index) {
    // For CBS_SIMPLE, opening and closing do nothing, so a pick sends only CBN_SELCHANGE and
    // CBN_SELENDOK.
    if (!ShowDropDown(hwnd, true)) return;
    UserSelect(hwnd, index, true);
}

void ComboBoxUserCancel(HWND hwnd) {
    if (!ShowDropDown(hwnd, true)) return;
    CloseCancelled(hwnd);
}

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) SetWindowExtra(hwnd, std::make_unique<ComboBoxState>());
    auto* st = Extra<ComboBoxState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    int index = static_cast<int>(wParam);
    switch (msg) {
        case WM_CREATE: CreateEditPart(hwnd, *st); return 0;
        case WM_COMMAND:
            // Only the combo's own edit is listened to; commands from other windows are swallowed.
            if (st->edit && reinterpret_cast<HWND>(lParam) == st->edit) OnEditCommand(hwnd, *st, HIWORD(wParam));
            return 0;
        case WM_SETTEXT: return SetText(hwnd, *st, lParam);
        case CB_ADDSTRING:
        case CB_INSERTSTRING: return AddString(hwnd, *st, msg, wParam, lParam);
        case CB_DELETESTRING: return DeleteString(hwnd, *st, index);
        case CB_RESETCONTENT:
            st->list.items.clear();
            st->top_index = 0;
            // Runs after the items are cleared, so it drops the selection and empties the shown
            // text, in the edit part as well.
            Select(hwnd, *st, -1);
            return CB_OKAY;
        case CB_GETCOUNT: return st->list.Count();
        case CB_GETCURSEL: return st->cur_sel;
        case CB_SETCURSEL:
            // An index out of range (or -1) clears the selection and answers CB_ERR.
            Select(hwnd, *st, index);
            return st->list.Valid(index) ? index : CB_ERR;
        case CB_GETLBTEXT: {
            if (!st->list.Valid(index)) return CB_ERR;
            const std::string& text = st->list.items[static_cast<std::size_t>(index)].text;
            // The copy includes the terminating zero, so the buffer needs one byte more than
            // CB_GETLBTEXTLEN reports. A null buffer gets the length only.
            if (auto* out = reinterpret_cast<char*>(lParam)) std::memcpy(out, text.c_str(), text.size() + 1);
            return static_cast<LRESULT>(text.size());
        }
        case CB_GETLBTEXTLEN:
            if (!st->list.Valid(index)) return CB_ERR;
            return static_cast<LRESULT>(st->list.items[static_cast<std::size_t>(index)].text.size());
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT: return Find(*st, msg, wParam, lParam);
        case CB_SELECTSTRING: {
            // Selects by prefix, not by the whole text. When nothing matches, the selection stays
            // as it was.
            LRESULT found = Find(*st, CB_FINDSTRING, wParam, lParam);
            if (found != CB_ERR) Select(hwnd, *st, static_cast<int>(found));
            return found;
        }
        case CB_SETITEMDATA:
            if (!st->list.Valid(index)) return CB_ERR;
            st->list.items[static_cast<std::size_t>(index)].data = lParam;
            return CB_OKAY;
        case CB_GETITEMDATA:
            if (!st->list.Valid(index)) return CB_ERR;
            return st->list.items[static_cast<std::size_t>(index)].data;
        case CB_SHOWDROPDOWN: ShowDropDown(hwnd, wParam != 0); return TRUE;
        case CB_GETDROPPEDSTATE: return st->dropped ? TRUE : FALSE;
        case CB_SETDROPPEDWIDTH: st->dropped_width = std::max(index, 0); return DroppedWidth(hwnd, *st);
        case CB_GETDROPPEDWIDTH: return DroppedWidth(hwnd, *st);
        case CB_GETDROPPEDCONTROLRECT: return DroppedRect(hwnd, *st, reinterpret_cast<RECT*>(lParam));
        case CB_LIMITTEXT:
            if (st->edit) SendMessage(st->edit, EM_LIMITTEXT, wParam, 0);
            return TRUE;
        case CB_SETEDITSEL:
            if (!st->edit) return CB_ERR;
            // The halves are sign-extended so that 0xFFFF arrives as -1: a low half of 0 and a
            // high half of 0xFFFF select the whole text.
            SendMessage(st->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                        static_cast<SHORT>(HIWORD(lParam)));
            return TRUE;
        case CB_GETEDITSEL:
            if (!st->edit) return CB_ERR;
            return SendMessage(st->edit, EM_GETSEL, wParam, lParam);
        case CB_SETITEMHEIGHT:
            if (LOWORD(lParam) == 0) return CB_ERR;
            // One height serves all list rows, whichever row is named. Index -1, the selection
            // field, is accepted without effect.
            if (index >= 0) st->item_height = LOWORD(lParam);
            return CB_OKAY;
        case CB_GETITEMHEIGHT: return st->item_height;
        case CB_SETEXTENDEDUI: st->extended_ui = wParam != 0; return CB_OKAY;
        case CB_GETEXTENDEDUI: return st->extended_ui ? TRUE : FALSE;
        case CB_GETTOPINDEX: return st->top_index;
        case CB_SETTOPINDEX:
            if (!st->list.Valid(index)) return CB_ERR;
            st->top_index = index;
            return CB_OKAY;
        case WM_LBUTTONDOWN:
            SetFocus(st->edit ? st->edit : hwnd);
            // Moving the focus runs other handlers that may destroy the combo, so the state is
            // fetched again before the click toggles the list.
            if (IsWindow(hwnd) && HasList(hwnd)) ShowDropDown(hwnd, !Extra<ComboBoxState>(hwnd)->dropped);
            return 0;
        case WM_KEYDOWN: OnKeyDown(hwnd, *st, wParam); return 0;
        case WM_SETFOCUS:
            // The focus moves on to the edit, whose EN_SETFOCUS becomes CBN_SETFOCUS. Sending it
            // here as well would notify the parent twice.
            if (st->edit)
                SetFocus(st->edit);
            else
                CommandParent(hwnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // Focus passing to the combo's own edit isn't a loss for the control as a whole, so
            // the list stays open and the parent hears nothing.
            if (st->edit && reinterpret_cast<HWND>(wParam) == st->edit) return 0;
            if (st->dropped) CloseCancelled(hwnd);
            if (IsWindow(hwnd) && !st->edit) CommandParent(hwnd, CBN_KILLFOCUS);
            return 0;
        case WM_SIZE:
            if (st->edit) {
                RECT part = EditPartRect(hwnd);
                MoveWindow(st->edit, 0, 0, part.right, part.bottom, TRUE);
            }
            return 0;
        case WM_ENABLE:
            if (st->edit) EnableWindow(st->edit, wParam != 0);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            if (st->edit) SendMessage(st->edit, WM_SETFONT, wParam, lParam);
            return DefWindowProc(hwnd, msg, wParam, lParam);
        case WM_GETDLGCODE: {
            // An open list takes Enter and Esc itself (choose, close) before the dialog does.
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            const bool listKey =
                key && key->message == WM_KEYDOWN && (key->wParam == VK_ESCAPE || key->wParam == VK_RETURN);
            return DLGC_WANTCHARS | DLGC_WANTARROWS | (st->dropped && listKey ? DLGC_WANTMESSAGE : 0);
        }
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32::detail
