/*
 * Translates a C errno value into an MFC cause and the matching Windows error code, so that
 * callers can test either one. The file name is stored along with them for messages.
 */
#include "mfc/CFileException.h"

#include <cerrno>

#include "win32/Windows.h"

namespace {
constexpr LONG kErrorWriteProtect = 19;  // Windows' ERROR_WRITE_PROTECT
}  // namespace

void CFileException::SetFromErrno(int error, LPCTSTR fileName) {
    m_strFileName = fileName;
    switch (error) {
        case ENOENT:
            m_cause = fileNotFound;
            m_lOsError = ERROR_FILE_NOT_FOUND;
            break;
        case ENOTDIR:
        case ENAMETOOLONG:
            m_cause = badPath;
            m_lOsError = ERROR_PATH_NOT_FOUND;
            break;
        case EMFILE:
        case ENFILE:
            m_cause = tooManyOpenFiles;
            m_lOsError = ERROR_TOO_MANY_OPEN_FILES;
            break;
        // Opening a directory as a file counts as denied access, as it does on Windows.
        case EACCES:
        case EPERM:
        case EISDIR:
            m_cause = accessDenied;
            m_lOsError = ERROR_ACCESS_DENIED;
            break;
        // Shares its cause with the group above; only the system error tells a read-only file
        // system apart.
        case EROFS:
            m_cause = accessDenied;
            m_lOsError = kErrorWriteProtect;
            break;
        case ENOSPC:
            m_cause = diskFull;
            m_lOsError = ERROR_DISK_FULL;
            break;
        case EIO:
            m_cause = hardIO;
            m_lOsError = ERROR_GEN_FAILURE;
            break;
        // Also takes 0, when a failing call left errno unset.
        default:
            m_cause = genericException;
            m_lOsError = ERROR_GEN_FAILURE;
            break;
    }
}
