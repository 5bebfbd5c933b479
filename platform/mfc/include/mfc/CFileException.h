#pragma once
// CFileException: why a file operation failed. CFile::Open fills one; Read, Write
// and the other operations throw one allocated with new, which the catcher frees with
// Delete(), as in MFC: catch (CFileException* e) { ...; e->Delete(); }

#include "mfc/CString.h"

class CFileException {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException() = default;
    CFileException(int cause, LONG osError, LPCTSTR fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
    virtual ~CFileException() = default;

    int m_cause = none;
    LONG m_lOsError = 0;  // the Windows error code (ERROR_FILE_NOT_FOUND ...)
    CString m_strFileName;

    void Delete() { delete this; }
    // Fills in cause and Windows code from a C library errno.
    void SetFromErrno(int error, LPCTSTR fileName);
};
