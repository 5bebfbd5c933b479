#include "Cp1252.h"

#include "win32/CodePage1252.h"

namespace present {

char32_t Cp1252ToUnicode(unsigned char ch) {
    const char32_t cp = win32::Cp1252CodePoint(ch);
    return cp >= 0x80 && cp < 0xA0 ? 0xFFFD : cp;  // an unassigned byte has no glyph
}

}  // namespace present
