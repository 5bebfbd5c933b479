#pragma once
// A form's or control's font as VB describes it: face, size in points, bold,
// underline and character set. Kept by the form while it is not loaded and given to
// the window (as a GDI font, WM_SETFONT) while it is.

#include <string>

namespace forms {

struct Font {
    std::string Name = "MS Sans Serif";  // the forms' template font
    float Size = 8.0f;                   // points
    bool Bold = false;
    bool Underline = false;
    int Charset = 0;  // 0 ANSI, 1 DEFAULT_CHARSET, 128 Shift-JIS, 129 Hangul, 134 GB2312, 136 Big5, 204 Cyrillic

    bool operator==(const Font&) const = default;
};

// The layer makes fonts of 1 to 2048 points with a face name of at most 31 bytes.
bool FontCanBeMade(const Font& font);

}  // namespace forms
