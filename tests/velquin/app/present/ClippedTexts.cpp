/*
 * Measures texts with their control's font and compares them with the space left once the
 * painters' margins are taken off, giving back the ones that do not fit. Dialog controls are
 * reached by enumerating child windows: the control's class and style choose a text room and
 * DrawText flags, and a control without a room is passed over. Drop-down list items and tree
 * labels are measured as single lines against a width worked out from their own window. No state
 * is kept between calls, but checking a tree leaves its items expanded.
 */
#include "ClippedTexts.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "win32/TestDriver.h"

namespace velquin_present {

namespace {

// The painters' geometry.
constexpr int kCheckSize = 13;   // a check box's or radio button's square
constexpr int kCheckGap = 4;     // between the square and the text
constexpr int kButtonInset = 3;  // a push button's text area inside its edge
constexpr int kGroupInset = 8;   // a group box's caption from either side
constexpr int kTreeTextInset = 2;
// A drop-down list's field: its sunken edge, the drop button, the selection's
// inset and the text's margin.
constexpr int kComboEdge = 2;
constexpr int kDropButtonWidth = 17;
constexpr int kComboTextInset = 1 + 2;

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassName(window, name, sizeof name);
    return name;
}

HFONT FontOf(HWND window) {
    // WM_GETFONT returns null for a control that was never given a font. The fallback is a stock
    // object, so callers never delete what this returns.
    auto font = reinterpret_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The size DrawText gives the text laid out in a box width wide.
SIZE Measure(HFONT font, const std::string& text, int width, UINT format) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT box{0, 0, width, 0};
    // DT_CALCRECT draws nothing and only resizes the box. With DT_SINGLELINE the right edge moves
    // to the text's end, so a starting width of 0 does no harm; with DT_WORDBREAK the width holds
    // and the height grows, unless a single word is wider than the box.
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_CALCRECT);
    // The caller's font must be out of the DC before the DC goes, since CutTreeLabels later
    // deletes one of the fonts measured here.
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{box.right - box.left, box.bottom - box.top};
}

// Where a control shows its text and how it lays it out; nothing for controls that
// show no text of their own.
struct TextRoom {
    SIZE size{};
    UINT format = 0;
    int minHeight = 0;  // a check box's square needs its height whatever the text
};

std::optional<TextRoom> ButtonRoom(DWORD style, SIZE client) {
    const DWORD type = style & BS_TYPEMASK;
    // The type is a number within the masked bits, not a set of flags, so it is compared whole.
    // Owner-drawn and picture buttons have no text room.
    if (type == BS_OWNERDRAW || (style & (BS_BITMAP | BS_ICON))) return std::nullopt;
    const UINT lines = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    if (type == BS_GROUPBOX) return TextRoom{{client.cx - 2 * kGroupInset, client.cy}, DT_SINGLELINE};
    const bool checkKind = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                           type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    // A push-like check box or radio button has no square and falls through to the push button's
    // room. Otherwise a client area of 101 x 12 leaves 101 - 13 - 4 = 84 by 12 for the text, with
    // a minimum height of 13.
    if (checkKind && !(style & BS_PUSHLIKE))
        return TextRoom{{client.cx - kCheckSize - kCheckGap, client.cy}, lines, kCheckSize};
    return TextRoom{{client.cx - 2 * kButtonInset, client.cy - 2 * kButtonInset}, lines};
}

std::optional<TextRoom> StaticRoom(DWORD style, SIZE client) {
    const DWORD type = style & SS_TYPEMASK;
    UINT format = 0;
    if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
        format = DT_SINGLELINE;
    else if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
        format = DT_WORDBREAK;
    else
        return std::nullopt;
    // This replaces the format chosen by type, so it has to come before DT_NOPREFIX is added, or
    // that flag would be lost.
    if (style & SS_CENTERIMAGE) format = DT_SINGLELINE;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return TextRoom{client, format | DT_EXPANDTABS};
}

std::optional<ClippedText> CheckControl(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    const SIZE size{client.right, client.bottom};
    const auto style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    const std::string className = ClassOf(control);
    std::optional<TextRoom> room;
    if (className == "Button")
        room = ButtonRoom(style, size);
    else if (className == "Static")
        room = StaticRoom(style, size);
    if (!room) return std::nullopt;
    const std::string text = win32test::Text(control);
    const SIZE needed = text.empty() ? SIZE{0, 0} : Measure(FontOf(control), text, room->size.cx, room->format);
    const bool textFits = text.empty() || (needed.cx <= room->size.cx && needed.cy <= room->size.cy);
    // The square is checked apart from the text: a check box with no text is still reported when
    // its client area is lower than 13 pixels.
    const bool fits = textFits && size.cy >= room->minHeight;
    if (fits) return std::nullopt;
    return ClippedText{GetDlgCtrlID(control), text, SIZE{needed.cx, std::max<LONG>(needed.cy, room->minHeight)},
                       room->size};
}

BOOL CALLBACK CollectClipped(HWND window, LPARAM out) {
    // A hidden control, or one inside a hidden page, shows nothing.
    if (!IsWindowVisible(window)) return TRUE;
    if (std::optional<ClippedText> clipped = CheckControl(window))
        reinterpret_cast<std::vector<ClippedText>*>(out)->push_back(*clipped);
    // Returning FALSE would end the enumeration, so a control that fits or is skipped also returns
    // TRUE.
    return TRUE;
}

std::string TreeLabel(HWND tree, HTREEITEM item, UINT& state) {
    char buffer[260] = {};
    TVITEM it{};
    it.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
    it.hItem = item;
    it.stateMask = TVIS_BOLD;
    it.pszText = buffer;
    it.cchTextMax = sizeof buffer;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
    state = it.state;
    return buffer;
}

// TVM_GETITEMRECT takes the item in the rectangle.
bool ItemRect(HWND tree, HTREEITEM item, BOOL textOnly, RECT& rect) {
    // The handle fills the first bytes of the rectangle, which the reply then overwrites. The
    // result is false for an item without a rectangle, such as one under a collapsed parent.
    std::memcpy(&rect, &item, sizeof item);
    return SendMessage(tree, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&rect)) != 0;
}

// Goes through the siblings from first and down into their children; a null first, as in an empty
// tree, does nothing.
void ExpandAll(HWND tree, HTREEITEM first) {
    for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree, item)) {
        const HTREEITEM child = TreeView_GetChild(tree, item);
        if (!child) continue;
        TreeView_Expand(tree, item, TVE_EXPAND);
        ExpandAll(tree, child);
    }
}

// The width the tree shows its rows in: its vertical scroll bar, shown once the rows
// outgrow the tree, covers the right of the client area.
int RowWidth(HWND tree) {
    RECT client{};
    GetClientRect(tree, &client);
    int rows = 0, rowHeight = 0;
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextItem(tree, item, TVGN_NEXTVISIBLE)) {
        RECT row{};
        if (ItemRect(tree, item, FALSE, row)) rowHeight = row.bottom - row.top;
        ++rows;
    }
    // Needs the tree expanded beforehand, since the walk counts only rows whose parents are open.
    // 20 rows of 16 pixels make 320, so a client height of 300 gives up the scroll bar's width and
    // one of 320 does not.
    const bool scrolls = rows * rowHeight > client.bottom;
    return client.right - (scrolls ? GetSystemMetrics(SM_CXVSCROLL) : 0);
}

}  // namespace

std::string Describe(const ClippedText& clipped) {
    return "id " + std::to_string(clipped.id) + " \"" + clipped.text + "\": needs " +
           std::to_string(clipped.needed.cx) + " x " + std::to_string(clipped.needed.cy) + ", has " +
           std::to_string(clipped.room.cx) + " x " + std::to_string(clipped.room.cy);
}

std::vector<ClippedText> ClippedTexts(HWND window) {
    std::vector<ClippedText> clipped;
    // EnumChildWindows returns only after its last callback, so the address of the local vector
    // stays valid throughout. It also visits nested children, so no recursion is needed here.
    EnumChildWindows(window, CollectClipped, reinterpret_cast<LPARAM>(&clipped));
    return clipped;
}

std::vector<ClippedText> CutComboItems(HWND combo) {
    std::vector<ClippedText> cut;
    // The low two bits hold the combo's kind as a number. CBS_DROPDOWNLIST has both set, so
    // testing for a single bit would let the other kinds through.
    if ((GetWindowLong(combo, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST) return cut;
    RECT client{};
    GetClientRect(combo, &client);
    // With these constants the field loses 4 + 16 + 6 = 26 pixels: a client width of 126 leaves
    // 100, and an item exactly 100 wide still fits.
    const int room = client.right - 2 * kComboEdge - (kDropButtonWidth - 1) - 2 * kComboTextInset;
    const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The length leaves out the terminating null that CB_GETLBTEXT also writes; it lands on
        // the string's own terminator.
        std::string text(static_cast<std::size_t>(SendMessage(combo, CB_GETLBTEXTLEN, i, 0)), '\0');
        SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        const SIZE size = Measure(FontOf(combo), text, 0, DT_SINGLELINE | DT_NOPREFIX);
        if (size.cx > room) cut.push_back(ClippedText{GetDlgCtrlID(combo), text, size, SIZE{room, size.cy}});
    }
    return cut;
}

std::vector<ClippedText> CutTreeLabels(HWND tree) {
    // Must come first: both RowWidth and the loop below step by TVGN_NEXTVISIBLE, which passes
    // over items under collapsed parents.
    ExpandAll(tree, TreeView_GetRoot(tree));
    const int rowWidth = RowWidth(tree);
    LOGFONT normal{};
    GetObject(FontOf(tree), sizeof normal, &normal);
    LOGFONT heavy = normal;
    heavy.lfWeight = FW_BOLD;
    // Bold items are wider than the tree's own font would measure, so they get a bold copy of it.
    // This function owns the copy and deletes it after the loop.
    const HFONT bold = CreateFontIndirect(&heavy);
    std::vector<ClippedText> cut;
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextItem(tree, item, TVGN_NEXTVISIBLE)) {
        RECT text{};
        if (!ItemRect(tree, item, TRUE, text)) continue;
        UINT state = 0;
        const std::string label = TreeLabel(tree, item, state);
        const SIZE size = Measure((state & TVIS_BOLD) ? bold : FontOf(tree), label, 0, DT_SINGLELINE | DT_NOPREFIX);
        // The label's left edge already includes its indentation, so deeper items have less room:
        // with a row width of 200 and a left edge of 57, 200 - 57 - 2 = 141 pixels remain.
        const int room = rowWidth - text.left - kTreeTextInset;
        // Tree items have no control id, so 0 stands in its place.
        if (size.cx > room) cut.push_back(ClippedText{0, label, size, SIZE{room, size.cy}});
    }
    DeleteObject(bold);
    return cut;
}

}  // namespace velquin_present
