// Edits: single- and multi-line text with selection and caret.

#include <algorithm>
#include <string_view>
#include <vector>

#include "ControlPainters.h"
#include "win32/Inspect.h"

namespace present {

namespace {

constexpr int kMargin = 2;  // left and right of the text

// Zero for empty text, and also when the measuring call fails, since size starts zeroed.
int Width(HDC dc, std::string_view text) {
    if (text.empty()) return 0;
    SIZE size{};
    GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The lines of a multi-line edit with the index where each starts.
std::vector<std::pair<int, std::string_view>> Lines(std::string_view text, bool multiline) {
    std::vector<std::pair<int, std::string_view>> lines;
    std::size_t start = 0;
    // Only a full "\r\n" breaks a line: "ab\r\ncd" gives (0, "ab") and (4, "cd"). The views point
    // into text, so the caller must keep that string unchanged while it uses them.
    while (multiline) {
        const std::size_t brk = text.find("\r\n", start);
        if (brk == std::string_view::npos) break;
        lines.emplace_back(static_cast<int>(start), text.substr(start, brk - start));
        start = brk + 2;
    }
    // The rest after the last break is added even when empty, so empty text still has one line to
    // carry the caret.
    lines.emplace_back(static_cast<int>(start), text.substr(start));
    return lines;
}

struct Ink {
    COLORREF text;
    COLORREF selText;
    COLORREF selBack;
};

// One line at (x, y): the part inside [selStart, selEnd) in the selection colours.
void DrawLine(HDC dc, int x, int y, int height, int lineStart, std::string_view line, int selStart, int selEnd,
              const Ink& ink) {
    // The selection counts from the start of the whole text and is cut to this line here. With
    // lineStart 4, three characters and a selection of 2 to 6, a is 0 and b is 2. A line outside
    // the selection gets a == b and stays plain.
    const int a = std::clamp(selStart - lineStart, 0, static_cast<int>(line.size()));
    const int b = std::clamp(selEnd - lineStart, 0, static_cast<int>(line.size()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink.text);
    TextOut(dc, x, y, line.data(), static_cast<int>(line.size()));
    if (b <= a) return;
    const int left = x + Width(dc, line.substr(0, static_cast<std::size_t>(a)));
    const int right = x + Width(dc, line.substr(0, static_cast<std::size_t>(b)));
    // Covers the selected part of the line already drawn, so that its characters can be drawn
    // again in the other colour.
    FillSolid(dc, RECT{left, y, right, y + height}, ink.selBack);
    SetTextColor(dc, ink.selText);
    TextOut(dc, left, y, line.data() + a, b - a);
}

}  // namespace

void PaintEdit(const PaintContext& pc) {
    const bool readOnly = (pc.style & ES_READONLY) != 0;
    const ControlColors colors = AskColors(pc, (!pc.enabled || readOnly) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    FillWithBrush(pc.dc, pc.client, colors.brush);

    std::string text = TextOf(pc.hwnd);
    if (pc.style & ES_PASSWORD) {
        const auto mask = static_cast<char>(SendMessage(pc.hwnd, EM_GETPASSWORDCHAR, 0, 0));
        // One mask character per byte keeps the length, so the selection and caret indices still
        // fit the text.
        if (mask) text.assign(text.size(), mask);
    }
    const bool multiline = (pc.style & ES_MULTILINE) != 0;
    const auto sel = static_cast<DWORD>(SendMessage(pc.hwnd, EM_GETSEL, 0, 0));
    const bool showSel = pc.focused || (pc.style & ES_NOHIDESEL);
    // A hidden selection becomes the empty range 0 to 0, which DrawLine leaves plain.
    const int selStart = showSel ? LOWORD(sel) : 0, selEnd = showSel ? HIWORD(sel) : 0;
    const int caret = std::clamp(win32::GetEditCaret(pc.hwnd), 0, static_cast<int>(text.size()));
    const int height = LineHeight(pc.dc);
    const Ink ink{pc.enabled ? colors.text : GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_HIGHLIGHTTEXT),
                  GetSysColor(COLOR_HIGHLIGHT)};

    const auto lines = Lines(text, multiline);
    const int first = multiline ? static_cast<int>(SendMessage(pc.hwnd, EM_GETFIRSTVISIBLELINE, 0, 0)) : 0;
    const int room = pc.client.right - 2 * kMargin;
    // A single line scrolls sideways to keep the caret in view.
    int scroll = 0;
    // With a client width of 100, room is 96. A caret 120 pixels into the text gives a scroll of
    // 25 and lands at 2 - 25 + 120 = 97, the last column before the right margin.
    if (!multiline) scroll = std::max(0, Width(pc.dc, std::string_view(text).substr(0, caret)) - room + 1);
    int y = multiline ? 0 : std::max(0, (pc.client.bottom - height) / 2);
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < lines.size() && y < pc.client.bottom; ++i) {
        const auto& [start, line] = lines[i];
        int x = kMargin - scroll;
        const int lineWidth = Width(pc.dc, line);
        if (pc.style & ES_CENTER)
            x = (pc.client.right - lineWidth) / 2;
        else if (pc.style & ES_RIGHT)
            x = pc.client.right - kMargin - lineWidth;
        DrawLine(pc.dc, x, y, height, start, line, selStart, selEnd, ink);
        const int end = start + static_cast<int>(line.size());
        // Both ends count, so the caret can stand behind the last character. The two bytes of the
        // break lie between one line's end and the next one's start, so no two lines draw it.
        if (pc.focused && caret >= start && caret <= end) {
            const int cx = x + Width(pc.dc, line.substr(0, static_cast<std::size_t>(caret - start)));
            FillSolid(pc.dc, RECT{cx, y, cx + 1, y + height}, GetSysColor(COLOR_WINDOWTEXT));
        }
        y += height;
    }
}

}  // namespace present
