#pragma once
// CFile: a binary file on a native path. Open reports failure in its CFileException
// argument; the other operations throw CFileException* (see CFileException.h).

#include <cstdio>

#include "mfc/CFileException.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"

class CFile : public CObject {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,  // create; truncate an existing file unless modeNoTruncate
        modeNoTruncate = 0x2000,
        typeText = 0x4000,  // CStdioFile: CR LF <-> LF in ReadString/WriteString
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    std::FILE* m_pStream = nullptr;

    // Sharing flags are accepted and not enforced.
    virtual BOOL Open(LPCTSTR fileName, UINT flags, CFileException* error = nullptr);
    virtual void Close();
    void Abort();                         // Close without throwing
    UINT Read(void* buffer, UINT count);  // bytes read; 0 at the end
    void Write(const void* buffer, UINT count);
    ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    [[nodiscard]] ULONGLONG GetLength() const;
    [[nodiscard]] ULONGLONG GetPosition() const;
    void Flush();
    [[nodiscard]] CString GetFilePath() const { return m_path; }
    [[nodiscard]] CString GetFileName() const;

protected:
    [[noreturn]] void ThrowErrno(int error) const;
    CString m_path;
};
