/*
 * Lets tests work controls the way a user does and read back what they hold. Actions find the
 * place of an item and send the mouse or key messages there, or call the control's own user-action
 * function, so the parent gets the same notifications as from real input. Readers take their
 * answers straight from the control's state. A wrong kind of control or a missing item throws
 * std::runtime_error, so a test stops there and doesn't act on nothing.
 */
#include "win32/ControlDriver.h"

#include <stdexcept>

#include "controls/ComboBox.h"
#include "controls/ControlMetrics.h"
#include "controls/ControlSupport.h"
#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/Trackbar.h"
#include "controls/TreeView.h"
#include "win32/TestDriver.h"

namespace win32test {

using namespace win32::detail;

namespace {

// Doubles as the type check: some callers drop the result and call it only for the exception. The
// reference lasts as long as the control, so it mustn't be used after a message that may destroy
// the window.
template <class State>
State& Need(HWND hwnd, const char* what) {
    auto* st = Extra<State>(hwnd);
    if (!st) throw std::runtime_error(std::string("not a ") + what + " control");
    return *st;
}

// Being noreturn, it lets callers use a pointer or index right after the check without an else
// branch.
[[noreturn]] void Missing(const std::string& what) { throw std::runtime_error(what); }

// Each coordinate keeps its low 16 bits, so -1 travels as 0xFFFF and must be read back as signed.
LPARAM At(LONG x, LONG y) { return MAKELPARAM(x, y); }

POINT Centre(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

void ClickAt(HWND hwnd, POINT pt, MouseButton button = MouseButton::Left) {
    UINT down = button == MouseButton::Left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    UINT up = button == MouseButton::Left ? WM_LBUTTONUP : WM_RBUTTONUP;
    WPARAM keys = button == MouseButton::Left ? MK_LBUTTON : MK_RBUTTON;
    SendMessage(hwnd, down, keys, At(pt.x, pt.y));
    // The press alone may make a handler destroy the control, in which case there is nothing left
    // to release on.
    if (IsWindow(hwnd)) SendMessage(hwnd, up, 0, At(pt.x, pt.y));
}

// Sends the sequence Windows does: down, up, double click, up. The control therefore handles a
// full single click first, with its notifications.
void DoubleClickAt(HWND hwnd, POINT pt) {
    ClickAt(hwnd, pt);
    if (!IsWindow(hwnd)) return;
    SendMessage(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, At(pt.x, pt.y));
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_LBUTTONUP, 0, At(pt.x, pt.y));
}

int ComboIndexOf(HWND combo, const std::string& text) {
    int index = Need<ComboBoxState>(combo, "combo box").list.FindExact(-1, text);
    if (index < 0) Missing("no combo item \"" + text + "\"");
    return index;
}

POINT ListBoxItemPoint(HWND list, int index) {
    auto& st = Need<ListBoxState>(list, "list box");
    if (!st.list.Valid(index)) Missing("no list box item " + std::to_string(index));
    SendMessage(list, LB_SETCARETINDEX, static_cast<WPARAM>(index), 0);  // scrolls it into view
    // The rectangle is asked for only after the scroll, since scrolling moves the item.
    RECT rc{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    return Centre(rc);
}

RECT ListViewCell(HWND list, int item, int sub_item) {
    auto& st = Need<ListViewState>(list, "list view");
    if (!st.ValidItem(item)) Missing("no list view item " + std::to_string(item));
    // FALSE asks for the whole item to be visible, not just a part. The rectangle is taken
    // afterwards because scrolling changes it.
    SendMessage(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE);
    RECT rc{};
    // Column 0 uses the label part, so a click lands on the text and not on the check box to its
    // left.
    bool found = sub_item == 0 ? ListViewItemRect(list, item, LVIR_LABEL, rc)
                               : ListViewSubItemRect(list, item, sub_item, LVIR_BOUNDS, rc);
    if (!found) Missing("no list view sub-item " + std::to_string(sub_item));
    return rc;
}

// Writes one line per item, parents before children, indented two spaces per level. Children of
// collapsed items are listed too. An expanded item with the caret on level 1 reads "  [-] Name *".
// The handles must belong to the model, as the nodes are used unchecked.
void TreeLines(const TreeViewState& st, const std::vector<HTREEITEM>& items, int level, std::vector<std::string>& out) {
    for (HTREEITEM item : items) {
        const TreeNode* node = st.model.Find(item);
        std::string line(static_cast<std::size_t>(level) * 2, ' ');
        if (st.model.HasChildren(*node)) line += (node->state & TVIS_EXPANDED) ? "[-] " : "[+] ";
        line += node->text;
        if (st.caret == item) line += " *";
        out.push_back(line);
        TreeLines(st, node->children, level + 1, out);
    }
}

}  // namespace

// ---- Combo box ---------------------------------------------------------------------

void PickComboItem(HWND combo, int index) {
    // The index is checked against the items present before the list opens, so items that a
    // CBN_DROPDOWN handler would add can't be picked yet.
    if (!Need<ComboBoxState>(combo, "combo box").list.Valid(index)) Missing("no combo item " + std::to_string(index));
    ComboBoxUserPick(combo, index);
}

void PickComboItem(HWND combo, const std::string& text) { ComboBoxUserPick(combo, ComboIndexOf(combo, text)); }

void CancelComboDropDown(HWND combo) {
    Need<ComboBoxState>(combo, "combo box");
    ComboBoxUserCancel(combo);
}

void TypeComboText(HWND combo, const std::string& text) {
    HWND edit = Need<ComboBoxState>(combo, "combo box").edit;
    if (!edit) Missing("the combo box has no edit part");
    SetFocus(edit);
    // Selecting all first makes the first typed character replace the old text.
    SendMessage(edit, EM_SETSEL, 0, -1);
    for (char c : text) {
        if (!IsWindow(edit)) return;
        // The cast through unsigned char keeps a character such as 0xE9 at 233; a signed char
        // would turn into a huge WPARAM. Each character goes through the edit, so the parent sees
        // the change as typing.
        SendMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
    // With no characters to replace the selection, a backspace deletes it and leaves the field
    // empty.
    if (text.empty() && IsWindow(edit)) SendMessage(edit, WM_CHAR, VK_BACK, 0);
}

std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> out;
    for (const auto& e : Need<ComboBoxState>(combo, "combo box").list.items) out.push_back(e.text);
    return out;
}

// ---- List box ----------------------------------------------------------------------

void PickListItem(HWND list, int index, bool double_click) {
    POINT pt = ListBoxItemPoint(list, index);
    if (double_click)
        DoubleClickAt(list, pt);
    else
        ClickAt(list, pt);
}

void PickListItem(HWND list, const std::string& text, bool double_click) {
    // The text is turned into an index first, so both forms of the call click the same way.
    int index = Need<ListBoxState>(list, "list box").list.FindExact(-1, text);
    if (index < 0) Missing("no list box item \"" + text + "\"");
    PickListItem(list, index, double_click);
}

std::vector<std::string> ListItems(HWND list) {
    std::vector<std::string> out;
    for (const auto& e : Need<ListBoxState>(list, "list box").list.items) out.push_back(e.text);
    return out;
}

void SetListBoxCapacity(HWND list, std::size_t capacity) { Need<ListBoxState>(list, "list box").capacity = capacity; }

// ---- List view ---------------------------------------------------------------------

void ClickListViewItem(HWND list, int item, int sub_item, MouseButton button) {
    ClickAt(list, Centre(ListViewCell(list, item, sub_item)), button);
}

void DoubleClickListViewItem(HWND list, int item, int sub_item) {
    DoubleClickAt(list, Centre(ListViewCell(list, item, sub_item)));
}

void ClickListViewCheckBox(HWND list, int item) {
    RECT label = ListViewCell(list, item, 0);
    // The check box lies directly left of the label, so half its width back from the label's edge
    // is its middle: with a label at 40 and a width of 16, the click goes to x = 32.
    ClickAt(list, POINT{label.left - kListViewStateIconWidth / 2, (label.top + label.bottom) / 2});
}

void ClickListViewColumn(HWND list, int column) {
    auto& st = Need<ListViewState>(list, "list view");
    if (!st.ValidColumn(column)) Missing("no column " + std::to_string(column));
    // Turns the column's position in the content into one in the header as scrolled: left 100,
    // scrolled by 30, width 80 gives 100 - 30 + 40 = 110.
    int x = ListViewColumnLeft(st, column) - st.scroll_x + st.Column(column).width / 2;
    ClickAt(st.header, POINT{x, kListViewHeaderHeight / 2});
}

// A text is entered and confirmed with Enter, while nullopt cancels with Escape; an empty string
// is a real text and clears the label. False means that no edit opened. True says only that one
// did, not that the parent accepted the new label.
bool EditListViewLabel(HWND list, int item, const std::optional<std::string>& text) {
    Need<ListViewState>(list, "list view");
    auto edit = reinterpret_cast<HWND>(SendMessage(list, LVM_EDITLABEL, static_cast<WPARAM>(item), 0));
    if (!edit) return false;
    if (text) {
        SendMessage(edit, EM_SETSEL, 0, -1);
        SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text->c_str()));
    }
    // Replacing the text notifies the parent, whose handler may already have closed the edit.
    if (IsWindow(edit)) SendMessage(edit, WM_KEYDOWN, text ? VK_RETURN : VK_ESCAPE, 0);
    return true;
}

void ListViewKey(HWND list, UINT vk) {
    Need<ListViewState>(list, "list view");
    SetFocus(list);
    PressKey(list, vk);
}

std::string ListViewText(HWND list, int item, int sub_item) {
    auto& st = Need<ListViewState>(list, "list view");
    if (!st.ValidItem(item)) Missing("no list view item " + std::to_string(item));
    // Only the item index is checked here; the sub-item number goes to the item as it is.
    return st.items[static_cast<std::size_t>(item)].Text(sub_item);
}

std::vector<std::vector<std::string>> ListViewRows(HWND list) {
    auto& st = Need<ListViewState>(list, "list view");
    std::vector<std::vector<std::string>> rows;
    for (const auto& item : st.items) {
        std::vector<std::string> row;
        // Cells follow the order of the columns, each through its own sub_item, so a column that
        // shows sub-item 2 gives that text wherever it stands. Without columns the rows are empty.
        for (const auto& column : st.columns) row.push_back(item.Text(column.sub_item));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The indices come out in ascending order, and an empty result means nothing is selected.
std::vector<int> ListViewSelection(HWND list) {
    auto& st = Need<ListViewState>(list, "list view");
    std::vector<int> out;
    for (int i = 0; i < st.Count(); ++i)
        if (st.items[static_cast<std::size_t>(i)].state & LVIS_SELECTED) out.push_back(i);
    return out;
}

// ---- Tree view ---------------------------------------------------------------------

void SelectTreeItem(HWND tree, HTREEITEM item) {
    auto& st = Need<TreeViewState>(tree, "tree view");
    if (!st.model.Find(item)) Missing("no such tree item");
    // An item inside a collapsed parent has no place on screen, so it is brought into view before
    // its rectangle is asked for.
    SendMessage(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    RECT rc{};
    if (!TreeViewItemRect(tree, item, true, rc)) Missing("tree item not shown");
    ClickAt(tree, Centre(rc));
}

void SelectTreeItem(HWND tree, const std::vector<std::string>& path) {
    HTREEITEM item = FindTreeItem(tree, path);
    if (!item) Missing("no tree item at the path");
    SelectTreeItem(tree, item);
}

// Goes down one level per path element, ignoring case. Among siblings with equal text the first
// one is taken and the search doesn't come back to try the next. An empty path finds nothing.
HTREEITEM FindTreeItem(HWND tree, const std::vector<std::string>& path) {
    auto& st = Need<TreeViewState>(tree, "tree view");
    const std::vector<HTREEITEM>* level = &st.model.Roots();
    HTREEITEM found = nullptr;
    for (const std::string& text : path) {
        found = nullptr;
        for (HTREEITEM item : *level)
            if (EqualNoCase(st.model.Find(item)->text, text)) {
                found = item;
                break;
            }
        if (!found) return nullptr;
        // Points into the model without copying, which holds because the search changes nothing in
        // the tree.
        level = &st.model.Find(found)->children;
    }
    return found;
}

void ToggleTreeItem(HWND tree, HTREEITEM item) {
    auto& st = Need<TreeViewState>(tree, "tree view");
    if (!st.model.Find(item)) Missing("no such tree item");
    SendMessage(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    RECT rc{};
    if (!TreeViewItemRect(tree, item, true, rc)) Missing("tree item not shown");
    // The first half of the double click is a plain click on the item, as in SelectTreeItem; the
    // second half is what toggles it.
    DoubleClickAt(tree, Centre(rc));
}

std::string TreeItemText(HWND tree, HTREEITEM item) {
    const TreeNode* node = Need<TreeViewState>(tree, "tree view").model.Find(item);
    if (!node) Missing("no such tree item");
    return node->text;
}

// Starts at the roots on level 0, so root lines have no indent. An empty tree gives an empty list.
std::vector<std::string> TreeItems(HWND tree) {
    auto& st = Need<TreeViewState>(tree, "tree view");
    std::vector<std::string> out;
    TreeLines(st, st.model.Roots(), 0, out);
    return out;
}

// ---- Trackbar ----------------------------------------------------------------------

void MoveTrackbar(HWND trackbar, int pos) {
    // Called for its check alone: another kind of window throws here before the move is tried.
    Need<TrackbarState>(trackbar, "trackbar");
    TrackbarUserMove(trackbar, pos);
}

}  // namespace win32test
