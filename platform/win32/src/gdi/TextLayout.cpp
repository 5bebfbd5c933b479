/*
 * Turns a text into the lines that DrawText measures and draws. LayoutText strips the prefixes,
 * splits at line ends, wraps if asked and then shortens lines with an ellipsis. Each line carries
 * a second string with one mark per byte, '_' for underlined, and every step cuts both strings
 * alike to keep them the same length. Widths come from the caller's measure function, so no font
 * is known here.
 */
#include "TextLayout.h"

#include "win32/Gdi.h"

namespace win32::gdi {
namespace {

// Removes '&' prefixes: "&&" is a literal '&', "&x" underlines x.
TextLine StripPrefixes(std::string_view text, UINT format) {
    TextLine out;
    const bool prefixes = !(format & DT_NOPREFIX);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char mark = ' ';
        // An '&' at the very end has nothing to mark and stays as text. "&File" gives "File" with
        // the marks "_   ".
        if (prefixes && text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && !(format & DT_HIDEPREFIX)) mark = '_';
        }
        out.text += text[i];
        out.underline += mark;
    }
    return out;
}

// Takes the bytes from up to but not including to; from must not lie beyond the end, or substr
// throws.
TextLine Slice(const TextLine& line, std::size_t from, std::size_t to) {
    return TextLine{line.text.substr(from, to - from), line.underline.substr(from, to - from)};
}

std::vector<TextLine> SplitLineEnds(const TextLine& all, bool singleLine) {
    std::vector<TextLine> lines;
    // Line ends are dropped without a space in their place, and the result is exactly one line,
    // even for empty text.
    if (singleLine) {
        TextLine line;
        for (std::size_t i = 0; i < all.text.size(); ++i) {
            if (all.text[i] == '\r' || all.text[i] == '\n') continue;
            line.text += all.text[i];
            line.underline += all.underline[i];
        }
        lines.push_back(std::move(line));
        return lines;
    }
    std::size_t start = 0;
    // Runs one past the end to close the last line, so empty text gives one empty line and "a\n"
    // gives "a" and an empty one.
    for (std::size_t i = 0; i <= all.text.size(); ++i) {
        if (i < all.text.size() && all.text[i] != '\r' && all.text[i] != '\n') continue;
        lines.push_back(Slice(all, start, i));
        // A CR followed by LF counts as one line end; either of them alone counts too.
        if (i + 1 < all.text.size() && all.text[i] == '\r' && all.text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

// Breaks at spaces so that each piece fits; a word wider than the box keeps a line to itself.
void WrapInto(std::vector<TextLine>& out, const TextLine& line, int width, const MeasureFn& measure) {
    std::size_t start = 0;
    while (true) {
        if (measure(std::string_view(line.text).substr(start)) <= width) {
            out.push_back(Slice(line, start, line.text.size()));
            return;
        }
        std::size_t lastBreak = std::string::npos;
        // Starts one past start, so every piece has at least one character and the loop moves on.
        for (std::size_t i = start + 1; i < line.text.size(); ++i) {
            if (line.text[i] != ' ') continue;
            if (measure(std::string_view(line.text).substr(start, i - start)) > width) break;
            lastBreak = i;
        }
        if (lastBreak == std::string::npos) {
            // No space fits: the first word goes alone.
            lastBreak = line.text.find(' ', start + 1);
            if (lastBreak == std::string::npos) {
                out.push_back(Slice(line, start, line.text.size()));
                return;
            }
        }
        out.push_back(Slice(line, start, lastBreak));
        // Spaces at the break are dropped. With a box of 8 and characters 1 wide, "one two three"
        // breaks at index 7 into "one two" and "three".
        start = line.text.find_first_not_of(' ', lastBreak);
        if (start == std::string::npos) return;
    }
}

void AddEllipsis(TextLine& line, int width, const MeasureFn& measure) {
    if (measure(line.text) <= width) return;
    // In a box too narrow even for the dots, all text goes and "..." remains.
    while (!line.text.empty() && measure(line.text + "...") > width) {
        line.text.pop_back();
        line.underline.pop_back();
    }
    line.text += "...";
    line.underline += "   ";
}

// The middle of a path gives way: as much of its start as fits, "...", and all
// from the last separator on.
void AddPathEllipsis(TextLine& line, int width, const MeasureFn& measure) {
    if (measure(line.text) <= width) return;
    const std::size_t cut = line.text.find_last_of("\\/");
    // With no separator, or just one at the very start, there is no head to shorten, so the end is
    // cut instead.
    if (cut == std::string::npos || cut == 0) {
        AddEllipsis(line, width, measure);
        return;
    }
    const TextLine tail = Slice(line, cut, line.text.size());
    TextLine head = Slice(line, 0, cut);
    // Only the head shrinks; the tail stays whole even if it is too wide. At 12 characters,
    // "C:\docs\a.txt" becomes "C:\...\a.txt".
    while (!head.text.empty() && measure(head.text + "..." + tail.text) > width) {
        head.text.pop_back();
        head.underline.pop_back();
    }
    line = TextLine{head.text + "..." + tail.text, head.underline + "   " + tail.underline};
}

}  // namespace

std::vector<TextLine> LayoutText(std::string_view text, UINT format, int width, const MeasureFn& measure) {
    const TextLine all = StripPrefixes(text, format);
    std::vector<TextLine> lines;
    for (const TextLine& line : SplitLineEnds(all, format & DT_SINGLELINE)) {
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            WrapInto(lines, line, width, measure);
        else
            lines.push_back(line);
    }
    // Runs after wrapping, on each line by itself. DT_END_ELLIPSIS wins if both flags are set.
    if (format & DT_END_ELLIPSIS) {
        for (TextLine& line : lines) AddEllipsis(line, width, measure);
    } else if (format & DT_PATH_ELLIPSIS) {
        for (TextLine& line : lines) AddPathEllipsis(line, width, measure);
    }
    return lines;
}

}  // namespace win32::gdi
