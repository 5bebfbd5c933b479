#pragma once
// CString: a text in the Windows-1252 code page (one byte a character), with MFC's
// members and semantics. Positions are byte indexes; out-of-range arguments are
// clamped the way MFC clamps them rather than asserting.
//
// Format and AppendFormat take printf formats; a CString argument may be passed as it
// is (it is handed to printf as its text). Numbers always use a decimal point: the
// programs never change the C locale's numeric part.

#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

#include "win32/Types.h"

class CString {
public:
    // --- construction -------------------------------------------------------------
    CString() = default;
    CString(const char* text);  // null gives ""; MAKEINTRESOURCE(id) loads string id
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);
    CString(std::string_view text) : m_text(text) {}
    CString(const std::string& text) : m_text(text) {}

    CString& operator=(const char* text);
    CString& operator=(char ch);
    CString& operator+=(const CString& text);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    // --- access ---------------------------------------------------------------------
    operator LPCTSTR() const { return m_text.c_str(); }
    [[nodiscard]] LPCTSTR GetString() const { return m_text.c_str(); }
    [[nodiscard]] const std::string& str() const { return m_text; }  // the bytes, for std code
    [[nodiscard]] int GetLength() const { return static_cast<int>(m_text.size()); }
    [[nodiscard]] bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    [[nodiscard]] char GetAt(int index) const;  // 0 outside the text
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);  // ignored outside the text

    // --- comparison: <0, 0, >0 ------------------------------------------------------
    int Compare(const char* other) const;        // byte order
    int CompareNoCase(const char* other) const;  // 1252 letters folded
    int Collate(const char* other) const;        // as Compare: the C locale's order
    int CollateNoCase(const char* other) const { return CompareNoCase(other); }

    // --- extraction -----------------------------------------------------------------
    [[nodiscard]] CString Left(int count) const;
    [[nodiscard]] CString Mid(int first) const;
    [[nodiscard]] CString Mid(int first, int count) const;
    [[nodiscard]] CString Right(int count) const;
    CString SpanIncluding(const char* set) const;  // leading characters in set
    CString SpanExcluding(const char* set) const;  // leading characters not in set
    // The next token after start (leading delimiters skipped); start moves past it.
    // At the end it returns "" and sets start to -1.
    CString Tokenize(const char* delimiters, int& start) const;

    // --- search: index or -1 --------------------------------------------------------
    [[nodiscard]] int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    [[nodiscard]] int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    // --- changes (counts and lengths returned as MFC does) ---------------------------
    int Replace(char oldCh, char newCh);  // number replaced
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);             // number removed
    int Insert(int index, char ch);  // new length
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);  // new length
    CString& MakeUpper();                  // ASCII and 1252 letters
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();  // white space both ends
    CString& Trim(char ch);
    CString& Trim(const char* set);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* set);

    // --- formatting -----------------------------------------------------------------
    template <class... Args>
    void Format(const char* format, const Args&... args) {
        m_text.clear();
        Append(format, PrintfArg(args)...);
    }
    template <class... Args>
    void Format(UINT formatId, const Args&... args) {
        CString format;
        format.LoadString(formatId);
        Format(format.GetString(), args...);
    }
    template <class... Args>
    void AppendFormat(const char* format, const Args&... args) {
        Append(format, PrintfArg(args)...);
    }
    void FormatV(const char* format, va_list args);
    void AppendFormatV(const char* format, va_list args);

    // --- resources ------------------------------------------------------------------
    BOOL LoadString(UINT id);  // from the program's string table; FALSE (and "") if absent

    // --- raw buffer -----------------------------------------------------------------
    // A writable buffer of at least minLength characters plus the terminator, valid
    // until the next change; ReleaseBuffer ends it (-1: up to the first NUL).
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    template <class T>
    static decltype(auto) PrintfArg(const T& value) {
        if constexpr (std::is_same_v<T, CString>)
            return value.GetString();
        else if constexpr (std::is_same_v<T, std::string>)
            return value.c_str();
        else
            return (value);
    }
    void Append(const char* format, ...);

    std::string m_text;
};

// --- concatenation and comparison ----------------------------------------------------
CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

namespace mfc {
// Case mapping of one Windows-1252 character (letters only; others unchanged).
char ToUpper1252(char ch);
char ToLower1252(char ch);
}  // namespace mfc
