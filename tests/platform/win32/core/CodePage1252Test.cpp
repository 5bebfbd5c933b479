#include "win32/CodePage1252.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using win32::Cp1252ToUtf8;
using win32::Utf8ToCp1252;

TEST(CodePage1252, EveryWindows1252ByteSurvivesTheRoundTrip) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string original(1, static_cast<char>(byte));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(original)), original) << "byte " << byte;
    }
}

struct Character {
    const char* cp1252;
    const char* utf8;
};

// The 1252 bytes that differ from Latin-1, at the edges of the 0x80-0x9F block and
// among the letters the texts use.
constexpr Character kCharacters[] = {
    {"\xB5", "\xC2\xB5"},      // micro sign of "µm"
    {"\x80", "\xE2\x82\xAC"},  // euro sign
    {"\x84", "\xE2\x80\x9E"},  // low double quote
    {"\x9C", "\xC5\x93"},      // oe ligature
    {"\x9F", "\xC5\xB8"},      // Y with diaeresis
    {"\x81", "\xC2\x81"},      // unassigned: kept as its control character
    {"\xE4", "\xC3\xA4"},      // a umlaut
    {"\xC9", "\xC3\x89"},      // capital E acute of "État"
    {"\xDF", "\xC3\x9F"},      // sharp s
    {"\xFF", "\xC3\xBF"},
    {"\xB0"
     "C",
     "\xC2\xB0"
     "C"},  // degree sign before an ASCII letter
};

TEST(CodePage1252, ConvertsBothWays) {
    for (const auto& c : kCharacters) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    }
    EXPECT_EQ(Cp1252ToUtf8("Mise \xE0 jour\r\n"), "Mise \xC3\xA0 jour\r\n");
    EXPECT_EQ(Cp1252ToUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

TEST(CodePage1252, WhatWindows1252CannotHoldBecomesAQuestionMark) {
    const struct {
        const char* utf8;
        const char* cp1252;
    } cases[] = {
        {"\xE6\x97\xA5", "?"},          // a CJK character
        {"x\xF0\x9F\x98\x80y", "x?y"},  // outside the BMP
        {"\xC2\x80", "?"},              // C1 control with no 1252 byte
        {"\x80", "?"},                  // stray continuation byte
        {"ab\xC3", "ab?"},              // cut-off sequence
        {"\xC3(", "?("},                // lead byte without continuation
        {"\xC0\xAF", "??"},             // overlong form of '/'
        {"\xED\xA0\x80", "???"},        // surrogate half
        {"\xF4\x90\x80\x80", "????"},   // beyond U+10FFFF
        {"\xFF", "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.cp1252;
}

// Texts are looked at a word at a time: a byte from 0x80 up is found wherever it stands.
TEST(CodePage1252, AnyByteFrom0x80UpMakesATextOtherThanAscii) {
    EXPECT_TRUE(win32::IsAscii(""));
    for (std::size_t size = 1; size <= 20; ++size) {
        const std::string plain(size, '\x7F');
        EXPECT_TRUE(win32::IsAscii(plain)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string text = plain;
            text[at] = '\x80';
            EXPECT_FALSE(win32::IsAscii(text)) << size << " " << at;
            // Only the text's own bytes count, not those after its end.
            EXPECT_TRUE(win32::IsAscii(std::string_view(text).substr(0, at))) << size << " " << at;
        }
    }
}

}  // namespace
