/*
 * Reads and writes lines on a stdio stream. Unless typeBinary is given, reading turns CR LF into
 * LF and writing turns LF into CR LF.
 */
#include "mfc/CStdioFile.h"

#include <cerrno>
#include <string>

BOOL CStdioFile::Open(LPCTSTR fileName, UINT flags, CFileException* error) {
    m_text = !(flags & typeBinary);
    return CFile::Open(fileName, flags, error);
}

BOOL CStdioFile::ReadString(CString& line) {
    std::string text;
    int ch = EOF;
    while ((ch = std::fgetc(m_pStream)) != EOF && ch != '\n') text += static_cast<char>(ch);
    if (std::ferror(m_pStream)) ThrowErrno(errno);
    // An empty line also leaves text empty, but there ch is the newline, so only a real end of
    // file returns FALSE.
    if (ch == EOF && text.empty()) {
        line.Empty();
        return FALSE;
    }
    if (m_text && ch == '\n' && !text.empty() && text.back() == '\r') text.pop_back();
    line = CString(text);
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR buffer, UINT maxChars) {
    if (maxChars == 0) return nullptr;
    UINT length = 0;
    int ch = EOF;
    // One place stays free for the terminator.
    while (length + 1 < maxChars && (ch = std::fgetc(m_pStream)) != EOF) {
        buffer[length++] = static_cast<char>(ch);
        if (ch == '\n') break;
    }
    if (std::ferror(m_pStream)) ThrowErrno(errno);
    if (length == 0) return nullptr;
    // The newline is kept here, unlike in the CString overload: "ab\r\n" has length 4, the CR at
    // index 2 becomes LF, and the length drops to 3.
    if (m_text && ch == '\n' && length >= 2 && buffer[length - 2] == '\r') {
        buffer[length - 2] = '\n';
        --length;
    }
    buffer[length] = '\0';
    return buffer;
}

void CStdioFile::WriteString(LPCTSTR text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (m_text && *p == '\n') out += '\r';
        out += *p;
    }
    Write(out.data(), static_cast<UINT>(out.size()));
}
