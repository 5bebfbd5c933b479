/*
 * Implements a byte string on top of std::string, with case mapping for Windows-1252. Null text
 * pointers are read as empty text, positions and counts outside the string are mostly clamped, and
 * failed searches return -1. Callers that write straight into the text take a pointer from
 * GetBuffer and must call ReleaseBuffer afterwards to set the length again. Formatting and
 * resource loading fill the same m_text.
 */
#include "mfc/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "win32/Windows.h"

namespace mfc {

// Windows-1252 letters outside ASCII: the Latin-1 block (except the signs x and /)
// and the five letters that the code page adds in 0x80..0x9F.
char ToUpper1252(char ch) {
    // Unsigned, because a char above 0x7F may be negative and would miss the ranges below.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 0x20);
    switch (c) {
        case 0x9A: return static_cast<char>(0x8A);  // s caron
        case 0x9C: return static_cast<char>(0x8C);  // oe
        case 0x9E: return static_cast<char>(0x8E);  // z caron
        // Needs its own case: 0xFF - 0x20 would give 0xDF, which is a different letter.
        case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
        default: return ch;
    }
}

char ToLower1252(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 0x20);
    switch (c) {
        case 0x8A: return static_cast<char>(0x9A);
        case 0x8C: return static_cast<char>(0x9C);
        case 0x8E: return static_cast<char>(0x9E);
        case 0x9F: return static_cast<char>(0xFF);
        default: return ch;
    }
}

}  // namespace mfc

namespace {

const char* Safe(const char* text) { return text ? text : ""; }

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsWhite(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

CString::CString(const char* text) {
    // A pointer value that fits in 16 bits is a string resource id, not an address. Null would
    // pass that test too, so it is ruled out first.
    if (text && IS_INTRESOURCE(text))
        LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)));
    else
        m_text = Safe(text);
}

// With null text the length is forced to 0, since the substitute "" has no characters to copy.
// Otherwise length characters must be readable at text.
CString::CString(const char* text, int length)
    : m_text(Safe(text), text ? static_cast<size_t>(std::max(length, 0)) : 0) {}

CString::CString(char ch, int repeat) : m_text(static_cast<size_t>(std::max(repeat, 0)), ch) {}

CString& CString::operator=(const char* text) {
    m_text = Safe(text);
    return *this;
}

CString& CString::operator=(char ch) {
    m_text.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& text) {
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(const char* text) {
    m_text += Safe(text);
    return *this;
}

CString& CString::operator+=(char ch) {
    m_text += ch;
    return *this;
}

// An index outside the text yields '\0' instead of failing; SetAt ignores such an index.
char CString::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? m_text[static_cast<size_t>(index)] : '\0';
}

void CString::SetAt(int index, char ch) {
    if (index >= 0 && index < GetLength()) m_text[static_cast<size_t>(index)] = ch;
}

// strcmp promises only the sign of its result, so Sign reduces it to -1, 0 or 1.
int CString::Compare(const char* other) const { return Sign(std::strcmp(m_text.c_str(), Safe(other))); }

int CString::CompareNoCase(const char* other) const {
    const char* a = m_text.c_str();
    const char* b = Safe(other);
    // Both strings are lowered byte by byte. The shorter one meets its terminator first and sorts
    // lower: "a" against "AB" compares 0 with 'b' and gives -1.
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(mfc::ToLower1252(*a));
        const auto cb = static_cast<unsigned char>(mfc::ToLower1252(*b));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

// Collation is plain byte order; the locale plays no part.
int CString::Collate(const char* other) const { return Compare(other); }

CString CString::Left(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    // first is clamped before count, because count's upper limit depends on it. For "hello",
    // Mid(3, 9) keeps first at 3, cuts count to 2 and returns "lo".
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(m_text.size() - static_cast<size_t>(count)));
}

// strspn gives the length of the leading run made up of characters from set, so the result is
// empty when the first character is not in it.
CString CString::SpanIncluding(const char* set) const {
    return Left(static_cast<int>(std::strspn(m_text.c_str(), Safe(set))));
}

CString CString::SpanExcluding(const char* set) const {
    return Left(static_cast<int>(std::strcspn(m_text.c_str(), Safe(set))));
}

// Each call skips leading delimiters, returns the next token and moves start past the delimiter
// that ended it. For "a,,b" and ",", start 0 returns "a" and becomes 2; from there one comma is
// skipped, "b" is returned and start becomes 5.
CString CString::Tokenize(const char* delimiters, int& start) const {
    if (start >= 0 && start < GetLength()) {
        const char* place = m_text.c_str() + start;
        const size_t skipped = std::strspn(place, Safe(delimiters));
        if (place[skipped] != '\0') {
            const int from = start + static_cast<int>(skipped);
            const int length = static_cast<int>(std::strcspn(place + skipped, Safe(delimiters)));
            start = from + length + 1;
            return Mid(from, length);
        }
    }
    // Reached when start is out of range or only delimiters remain. The -1 tells the caller to
    // stop, since a further call ends here again.
    start = -1;
    return CString();
}

int CString::Find(char ch, int start) const {
    if (start < 0 || start >= GetLength()) return -1;
    const size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
    // start may equal the length here, so an empty sub is found at the very end; the character
    // search above rejects that position.
    if (start < 0 || start > GetLength()) return -1;
    const size_t at = m_text.find(Safe(sub), static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    const size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* set) const {
    const size_t at = m_text.find_first_of(Safe(set));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(char oldCh, char newCh) {
    int count = 0;
    for (char& ch : m_text) {
        if (ch == oldCh) {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

// The result is built apart and m_text is replaced last, so both arguments may point into this
// string.
int CString::Replace(const char* oldText, const char* newText) {
    const std::string_view from = Safe(oldText);
    const std::string_view to = Safe(newText);
    // An empty match would never move pos forward, and the loop would not end.
    if (from.empty()) return 0;
    int count = 0;
    std::string result;
    size_t pos = 0;
    // The search goes on after the match, so inserted text is not scanned again: replacing "aa" by
    // "b" in "aaa" gives "ba" and a count of 1.
    for (size_t at; (at = m_text.find(from, pos)) != std::string::npos; pos = at + from.size()) {
        result.append(m_text, pos, at - pos).append(to);
        ++count;
    }
    result.append(m_text, pos);
    m_text = std::move(result);
    return count;
}

int CString::Remove(char ch) {
    const auto removed = std::erase(m_text, ch);
    return static_cast<int>(removed);
}

int CString::Insert(int index, char ch) { return Insert(index, std::string(1, ch).c_str()); }

int CString::Insert(int index, const char* text) {
    // An index before the start inserts at the front, one past the end appends.
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<size_t>(index), Safe(text));
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0) index = 0;
    // erase stops at the end of the text by itself, so a count that is too large deletes just the
    // rest.
    if (count > 0 && index < GetLength()) m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::MakeUpper() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), mfc::ToUpper1252);
    return *this;
}

CString& CString::MakeLower() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), mfc::ToLower1252);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

// The right end goes first, which leaves fewer characters for the left erase to shift.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft() {
    const auto first = std::find_if_not(m_text.begin(), m_text.end(), IsWhite);
    m_text.erase(m_text.begin(), first);
    return *this;
}

CString& CString::TrimLeft(char ch) { return TrimLeft(std::string(1, ch).c_str()); }

CString& CString::TrimLeft(const char* set) {
    // When every character is in set, the search returns npos; min turns that into the full length
    // and the text becomes empty.
    m_text.erase(0, std::min(m_text.find_first_not_of(Safe(set)), m_text.size()));
    return *this;
}

CString& CString::TrimRight() {
    const auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), IsWhite);
    // base() points just past the last character kept. If all are white it equals begin(), and
    // everything is erased.
    m_text.erase(last.base(), m_text.end());
    return *this;
}

CString& CString::TrimRight(char ch) { return TrimRight(std::string(1, ch).c_str()); }

CString& CString::TrimRight(const char* set) {
    const size_t last = m_text.find_last_not_of(Safe(set));
    // npos means that no character is kept, so the erase starts at 0.
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

void CString::FormatV(const char* format, va_list args) {
    m_text.clear();
    AppendFormatV(format, args);
}

// Formats twice, first to measure and then into the grown string. Arguments must not point into
// this string, because the resize may move its text before the second pass reads them.
void CString::AppendFormatV(const char* format, va_list args) {
    va_list measure;
    // vsnprintf uses up its argument list, so the measuring pass works on a copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, Safe(format), measure);
    va_end(measure);
    if (length <= 0) return;
    const size_t old = m_text.size();
    m_text.resize(old + static_cast<size_t>(length));
    // The extra byte is the terminator, which lands on the string's own.
    std::vsnprintf(m_text.data() + old, static_cast<size_t>(length) + 1, Safe(format), args);
}

// The text is a printf pattern, so a literal percent sign must be doubled.
void CString::Append(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

BOOL CString::LoadString(UINT id) {
    std::vector<char> buffer(256);
    for (;;) {
        const int length = ::LoadString(nullptr, id, buffer.data(), static_cast<int>(buffer.size()));
        if (length <= 0) {
            m_text.clear();
            return FALSE;
        }
        // A result that fills the buffer may have been cut: 255 characters in 256 bytes are not
        // accepted, and the load is repeated with 512.
        if (static_cast<size_t>(length) + 1 < buffer.size()) {
            m_text.assign(buffer.data(), static_cast<size_t>(length));
            return TRUE;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The caller may write up to minLength characters. Until ReleaseBuffer runs, GetLength counts the
// whole buffer and not the text written; a later change to the string can make the pointer
// invalid.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength));
    return m_text.data();
}

char* CString::GetBufferSetLength(int length) {
    m_text.resize(static_cast<size_t>(std::max(length, 0)));
    return m_text.data();
}

// A negative length means the text ends at its first '\0'. An explicit length can shorten the
// string but not grow it.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        m_text.resize(std::strlen(m_text.c_str()));
    else
        m_text.resize(std::min(static_cast<size_t>(newLength), m_text.size()));
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
// The left operand is copied and the copy appended to, so neither argument changes.
CString operator+(const CString& a, const char* b) { return CString(a) += b; }
CString operator+(const char* a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, char b) { return CString(a) += b; }
CString operator+(char a, const CString& b) { return CString(a) += b; }
