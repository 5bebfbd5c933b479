#include "win32/CodePage1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace win32 {

namespace {

// Code points of bytes 0x80 to 0x9F. The unassigned bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) keep their own number, so that every byte survives a round trip.
constexpr char32_t kHighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Every 1252 character lies in the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    // By code point, so that a text in a script 1252 lacks costs a search, not a scan.
    static const auto byCodePoint = [] {
        std::array<std::pair<char32_t, char>, 32> table{};
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = {kHighControlRange[i], static_cast<char>(0x80 + i)};
        std::ranges::sort(table);
        return table;
    }();
    const auto it = std::ranges::lower_bound(byCodePoint, cp, {}, &std::pair<char32_t, char>::first);
    return it != byCodePoint.end() && it->first == cp ? it->second : '?';
}

// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns 0xFFFFFFFF for a
// malformed sequence (overlong forms, surrogates and values above U+10FFFF
// included), having consumed one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    constexpr char32_t kBad = 0xFFFFFFFF;
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return kBad;
    }
    if (pos + length - 1 > text.size()) return kBad;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i - 1]);
        if ((next & 0xC0) != 0x80) return kBad;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kBad;
    pos += length - 1;
    return cp;
}

}  // namespace

char32_t Cp1252CodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControlRange[byte - 0x80];
    return byte;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) AppendUtf8(out, Cp1252CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Runs of ASCII, most of any text, are the same bytes in both.
        std::size_t ascii = pos;
        while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
        out.append(text, pos, ascii - pos);
        pos = ascii;
        if (pos < text.size()) out += ByteOf(DecodeUtf8(text, pos));
    }
    return out;
}

bool IsAscii(std::string_view text) {
    // Eight bytes at a time: every part of every path looked up passes through here.
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text.data() + at, 8);
        if ((bytes & kHigh) != 0) return false;
    }
    for (; at < text.size(); ++at)
        if (static_cast<unsigned char>(text[at]) >= 0x80) return false;
    return true;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
        if (DecodeUtf8(text, pos) == 0xFFFFFFFF) return false;
    return true;
}

}  // namespace win32
