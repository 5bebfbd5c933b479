#pragma once
// CStdioFile: a file read and written by lines. Text mode (the default, or
// typeText) reads CR LF as LF and writes LF as CR LF, as Windows' run-time does;
// typeBinary passes line ends unchanged.

#include "mfc/CFile.h"

class CStdioFile : public CFile {
public:
    CStdioFile() = default;
    BOOL Open(LPCTSTR fileName, UINT flags, CFileException* error = nullptr) override;

    // The next line without its line end; FALSE at the end of the file.
    BOOL ReadString(CString& line);
    // Up to maxChars - 1 characters of the next line with its LF (fgets' contract);
    // null at the end.
    LPTSTR ReadString(LPTSTR buffer, UINT maxChars);
    void WriteString(LPCTSTR text);

private:
    bool m_text = true;
};
