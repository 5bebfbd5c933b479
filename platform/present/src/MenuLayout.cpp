/*
 * Measures a menu's items and places them from top to bottom, then finds items in the result by
 * point or by mnemonic. The index of an item in the layout is its position in the menu. The layout
 * is a snapshot, so a changed menu must be laid out again.
 */
#include "MenuLayout.h"

#include <algorithm>
#include <cctype>

namespace present {

namespace {

constexpr int kFrame = 3;         // the raised edge and a pixel of face
constexpr int kCheckColumn = 17;  // left of the text: check marks
constexpr int kArrowColumn = 17;  // right of the text: the sub-menu arrow
constexpr int kShortcutGap = 12;  // between text and shortcut
constexpr int kSeparatorHeight = 9;

// DT_CALCRECT measures without drawing. The mnemonic mark is not counted: "&Open" is as wide as
// "Open".
int TextWidth(HDC dc, const std::string& text) {
    RECT r{0, 0, 0, 0};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

MenuItemBox ReadItem(HMENU menu, int position) {
    MenuItemBox item;
    const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // For a sub-menu the high byte of the state is its item count, and 8 items would set 0x800,
    // which is MF_SEPARATOR; hence the check for MF_POPUP.
    item.separator = (state & MF_SEPARATOR) != 0 && !(state & MF_POPUP);
    item.state = state & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (state & MF_POPUP)
        item.sub = GetSubMenu(menu, position);
    else
        item.id = GetMenuItemID(menu, position);
    if (item.separator) return item;
    // Without a buffer the call returns the length alone; the text is fetched below with room for
    // its null.
    const int length = GetMenuString(menu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    GetMenuString(menu, static_cast<UINT>(position), text.data(), length + 1, MF_BYPOSITION);
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t tab = text.find('\t');
    // "&Open\tCtrl+O" splits into "&Open" and "Ctrl+O". Without a tab, substr takes the whole
    // text.
    item.text = text.substr(0, tab);
    if (tab != std::string::npos) item.shortcut = text.substr(tab + 1);
    return item;
}

}  // namespace

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

MenuLayout LayOutMenu(HDC dc, HMENU menu) {
    MenuLayout layout;
    TEXTMETRICA tm{};
    GetTextMetrics(dc, &tm);
    const int rowHeight = std::max<int>(tm.tmHeight + 4, GetSystemMetrics(SM_CYMENU) - 2);
    int textWidth = 0, shortcutWidth = 0;
    // An invalid menu handle counts as -1 and gives an empty layout.
    const int count = std::max(GetMenuItemCount(menu), 0);
    int y = kFrame;
    for (int i = 0; i < count; ++i) {
        MenuItemBox item = ReadItem(menu, i);
        const int height = item.separator ? kSeparatorHeight : rowHeight;
        // The right edge stays 0 until the widest text and shortcut are known.
        item.box = RECT{kFrame, y, 0, y + height};
        y += height;
        textWidth = std::max(textWidth, TextWidth(dc, item.text));
        if (!item.shortcut.empty()) shortcutWidth = std::max(shortcutWidth, TextWidth(dc, item.shortcut));
        layout.items.push_back(std::move(item));
    }
    // A text of 60 and a shortcut of 40 give 17 + 60 + 12 + 40 + 17 = 146, and a window 152 wide
    // with the frame.
    const int inner = kCheckColumn + textWidth + (shortcutWidth ? kShortcutGap + shortcutWidth : 0) + kArrowColumn;
    for (MenuItemBox& item : layout.items) item.box.right = kFrame + inner;
    layout.size = SIZE{inner + 2 * kFrame, y + kFrame};
    return layout;
}

// Separators and grey items are found too, so a caller that wants to choose one must ask
// Choosable.
int MenuItemAt(const MenuLayout& layout, POINT client) {
    for (std::size_t i = 0; i < layout.items.size(); ++i)
        if (PtInRect(&layout.items[i].box, client)) return static_cast<int>(i);
    return -1;
}

int MenuItemWithMnemonic(const MenuLayout& layout, UINT key, int after) {
    const int count = static_cast<int>(layout.items.size());
    for (int step = 1; step <= count; ++step) {
        // After item 2 of 4 the order is 3, 0, 1, 2, so the starting item comes last. A negative
        // start begins at 0.
        const int i = ((after < 0 ? -1 : after) + step) % count;
        const std::string& text = layout.items[static_cast<std::size_t>(i)].text;
        for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size();
             at = text.find('&', at + 2)) {
            // The search resumes behind the pair, so "A&&B&c" has the mnemonic C.
            if (text[at + 1] == '&') continue;  // "&&" is a plain ampersand
            if (static_cast<UINT>(std::toupper(static_cast<unsigned char>(text[at + 1]))) == key) return i;
            // Only the first real mark in a text counts.
            break;
        }
    }
    return -1;
}

}  // namespace present
