// List boxes, combo boxes and the open combo list.

#include <algorithm>
#include <vector>

#include "ControlPainters.h"
#include "ListRows.h"
#include "ScrollBarPainter.h"

namespace present {

namespace {

constexpr int kDropButtonWidth = 17;  // the drop-down arrow's button
constexpr int kFieldPadding = 8;      // closed combo height over its item height

// The length and text messages are parameters so that list boxes and combo boxes share this. An
// error answer is negative and gives an empty string, as an item without text does.
std::string ItemText(HWND hwnd, UINT lenMsg, UINT textMsg, int index) {
    const auto length = static_cast<int>(SendMessage(hwnd, lenMsg, static_cast<WPARAM>(index), 0));
    if (length <= 0) return {};
    // One byte more than the length, for the terminating null that the text message writes.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const auto got =
        static_cast<int>(SendMessage(hwnd, textMsg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data())));
    // The second message can fail too: with a length of 5, an answer of -1 becomes 0 and leaves an
    // empty string. The resize also drops the terminator.
    text.resize(static_cast<std::size_t>(std::clamp(got, 0, length)));
    return text;
}

// At least 1, because callers divide by it and step rows by it; an error answer of -1 becomes 1.
int ComboItemHeight(HWND combo) { return std::max(1, static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0))); }

// A small black triangle pointing down, centred in r.
void DownArrow(HDC dc, const RECT& r, COLORREF color) {
    // Four rows, each losing a pixel at both ends: 7, 5, 3 and 1 pixels wide.
    const int cx = (r.left + r.right) / 2, top = (r.top + r.bottom) / 2 - 2;
    for (int i = 0; i < 4; ++i) FillSolid(dc, RECT{cx - 3 + i, top + i, cx + 4 - i, top + i + 1}, color);
}

}  // namespace

void PaintListBox(const PaintContext& pc) {
    const ControlColors colors = AskColors(pc, WM_CTLCOLORLISTBOX);
    FillWithBrush(pc.dc, pc.client, colors.brush);
    const int count = static_cast<int>(SendMessage(pc.hwnd, LB_GETCOUNT, 0, 0));
    const int top = std::max(0, static_cast<int>(SendMessage(pc.hwnd, LB_GETTOPINDEX, 0, 0)));
    const int height = std::max(1, static_cast<int>(SendMessage(pc.hwnd, LB_GETITEMHEIGHT, 0, 0)));
    // With multiple selection LB_GETCURSEL does not tell what is selected, so each row is asked
    // with LB_GETSEL and the focus rectangle follows the caret index. Otherwise the current item
    // serves for both.
    const bool multi = (pc.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    const int cur = static_cast<int>(SendMessage(pc.hwnd, LB_GETCURSEL, 0, 0));
    const int caret = static_cast<int>(SendMessage(pc.hwnd, LB_GETCARETINDEX, 0, 0));
    std::vector<ListRow> rows;
    // A row counts as soon as its top edge is inside, so a partly visible last row is drawn: a
    // client height of 50 with rows of 16 gives four rows, at 0, 16, 32 and 48.
    for (int i = top; i < count && (i - top) * height < pc.client.bottom; ++i) {
        const bool selected = multi ? SendMessage(pc.hwnd, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0 : i == cur;
        rows.push_back(ListRow{ItemText(pc.hwnd, LB_GETTEXTLEN, LB_GETTEXT, i), selected, i == (multi ? caret : cur)});
    }
    const int across = (pc.style & WS_HSCROLL) ? GetScrollPos(pc.hwnd, SB_HORZ) : 0;
    PaintListRows(pc.dc, pc.client, rows, height, pc.enabled, pc.focused, colors.text, across);
}

int ComboFieldHeight(HWND combo) { return ComboItemHeight(combo) + kFieldPadding; }

void PaintComboBox(const PaintContext& pc) {
    // The combo kinds are numbers, not flags: CBS_DROPDOWNLIST is 3 and contains the bits of the
    // other two, so the masked value must be compared whole.
    const DWORD kind = pc.style & 0x3;
    const bool dropList = kind == CBS_DROPDOWNLIST, simple = kind == CBS_SIMPLE;
    const ControlColors colors = AskColors(pc, pc.enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    FillSolid(pc.dc, pc.client, GetSysColor(COLOR_3DFACE));
    // The client area of a simple combo also holds its list, so the field takes only its own
    // height from the top.
    RECT field{0, 0, pc.client.right, std::min<LONG>(pc.client.bottom, ComboFieldHeight(pc.hwnd))};
    DrawEdge(pc.dc, &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillWithBrush(pc.dc, field, colors.brush);
    if (!simple) {
        // The button is 16 pixels wide, the same amount taken off the field below, so the two
        // meet: a field ending at 98 gives a button from 82 to 98 and a field ending at 82.
        RECT button{field.right - kDropButtonWidth + 1, field.top, field.right, field.bottom};
        const bool dropped = SendMessage(pc.hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
        if (dropped)
            FrameRect(pc.dc, &button, GetSysColorBrush(COLOR_3DSHADOW));
        else
            DrawEdge(pc.dc, &button, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        // Shifted only after the frame is drawn, so the arrow alone moves and looks pressed.
        if (dropped) OffsetRect(&button, 1, 1);
        DownArrow(pc.dc, button, GetSysColor(pc.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        field.right -= kDropButtonWidth - 1;
    }
    // Only this kind has its text drawn here; the other two have an edit control for it.
    if (dropList) {
        const int cur = static_cast<int>(SendMessage(pc.hwnd, CB_GETCURSEL, 0, 0));
        const std::string text = cur >= 0 ? ItemText(pc.hwnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, cur) : std::string();
        const RECT sel = Inflated(field, -1, -1);
        COLORREF ink = pc.enabled ? colors.text : GetSysColor(COLOR_GRAYTEXT);
        // The focus colours replace the ink chosen above, so this must come after it.
        if (pc.focused) {
            FillSolid(pc.dc, sel, GetSysColor(COLOR_HIGHLIGHT));
            ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        RECT label = sel;
        label.left += 2;
        SetBkMode(pc.dc, TRANSPARENT);
        SetTextColor(pc.dc, ink);
        DrawText(pc.dc, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (pc.focused) DrawFocus(pc.dc, sel);
    }
    // DrawEdge has moved field inside its two-pixel edge, so adding 2 gives the outer bottom
    // again: a field 24 high ends at 22 and the list starts at 24. The empty rectangle means no
    // scroll bar.
    if (simple && pc.client.bottom > field.bottom + 2)
        PaintComboList(pc.dc, pc.hwnd, RECT{0, field.bottom + 2, pc.client.right, pc.client.bottom},
                       std::max(0, static_cast<int>(SendMessage(pc.hwnd, CB_GETTOPINDEX, 0, 0))), RECT{});
}

// Serves a simple combo's list as well as a list with a scroll bar. The caller chooses the first
// row and passes an empty bar for none.
void PaintComboList(HDC dc, HWND combo, const RECT& rect, int top, const RECT& bar) {
    FillSolid(dc, rect, GetSysColor(COLOR_WINDOW));
    RECT frame = rect;
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
    const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    const int cur = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    const int height = ComboItemHeight(combo);
    RECT items = Inflated(rect, -1, -1);
    // Rows end where the bar begins, so the highlight does not run under it.
    if (!IsRectEmpty(&bar)) items.right = bar.left;
    std::vector<ListRow> rows;
    for (int i = top; i < count && (i - top) * height < items.bottom - items.top; ++i)
        rows.push_back(ListRow{ItemText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, i), i == cur, false});
    PaintListRows(dc, items, rows, height, true, false, GetSysColor(COLOR_WINDOWTEXT));
    if (!IsRectEmpty(&bar)) {
        // Whole rows only, but at least one, as the page size of the bar: 100 pixels with rows of
        // 16 give 6.
        const int shown = std::max(1, static_cast<int>(items.bottom - items.top) / height);
        PaintScrollBar(dc, bar, true, ScrollRange{0, count - 1, shown, top}, true);
    }
}

}  // namespace present
