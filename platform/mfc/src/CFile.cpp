/*
 * Implements file access on C streams, with MFC's open flags and exceptions. Open reports failure
 * by its return value and an optional exception object, while the other operations throw a
 * CFileException built from errno. Reading, writing and seeking need an open stream; Close, Abort
 * and Flush also accept a closed file.
 */
#include "mfc/CFile.h"

#include <cerrno>

#include "win32/HostNames.h"

// Uses Abort because it ignores errors, whereas Close may throw.
CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR fileName, UINT flags, CFileException* error) {
    Abort();
    // The low two bits hold the access mode; a value that is neither modeRead nor modeWrite gives
    // both kinds of access.
    const bool read = (flags & 0x3) != modeWrite;
    const bool write = (flags & 0x3) != modeRead;
    // Without modeCreate, even write-only access uses "r+b", since "wb" would empty the file. With
    // modeNoTruncate, an existing file is tried first and a new one is created below only if none
    // was found.
    const char* mode = nullptr;
    if (!(flags & modeCreate))
        mode = write ? "r+b" : "rb";
    else if (!(flags & modeNoTruncate))
        mode = read ? "w+b" : "wb";
    else
        mode = "r+b";
    // Keeps an older error from being taken for the result of this open.
    errno = 0;
    const std::string host = win32::NativeHostPath(fileName);
    m_pStream = std::fopen(host.c_str(), mode);
    if (!m_pStream && (flags & modeCreate) && (flags & modeNoTruncate) && errno == ENOENT)
        m_pStream = std::fopen(host.c_str(), read ? "w+b" : "wb");
    if (!m_pStream) {
        if (error) error->SetFromErrno(errno, fileName);
        return FALSE;
    }
    m_path = fileName;
    return TRUE;
}

void CFile::Close() {
    if (!m_pStream) return;
    const int result = std::fclose(m_pStream);
    // Cleared before any throw, because the stream is gone even when fclose fails and must not be
    // closed again.
    m_pStream = nullptr;
    if (result != 0) ThrowErrno(errno);
}

void CFile::Abort() {
    if (m_pStream) std::fclose(m_pStream);
    m_pStream = nullptr;
}

void CFile::ThrowErrno(int error) const {
    // Thrown as a pointer, so handlers must catch CFileException* and not a reference.
    auto* exception = new CFileException;
    exception->SetFromErrno(error, m_path);
    throw exception;
}

UINT CFile::Read(void* buffer, UINT count) {
    const size_t read = std::fread(buffer, 1, count, m_pStream);
    // A short count at the end of the file is a normal result; only a stream error throws.
    if (read < count && std::ferror(m_pStream)) ThrowErrno(errno);
    return static_cast<UINT>(read);
}

void CFile::Write(const void* buffer, UINT count) {
    if (std::fwrite(buffer, 1, count, m_pStream) != count) ThrowErrno(errno);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    if (std::fseek(m_pStream, offset, whence) != 0) ThrowErrno(errno);
    return GetPosition();
}

ULONGLONG CFile::GetPosition() const {
    const long position = std::ftell(m_pStream);
    if (position < 0) ThrowErrno(errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const {
    // Measures by seeking to the end, then returns to the old position so that the caller's next
    // read or write is unaffected.
    const long here = std::ftell(m_pStream);
    std::fseek(m_pStream, 0, SEEK_END);
    const long length = std::ftell(m_pStream);
    std::fseek(m_pStream, here, SEEK_SET);
    if (here < 0 || length < 0) ThrowErrno(errno);
    return static_cast<ULONGLONG>(length);
}

void CFile::Flush() {
    if (m_pStream && std::fflush(m_pStream) != 0) ThrowErrno(errno);
}

CString CFile::GetFileName() const {
    // With no separator both searches give -1, and Mid(0) returns the whole path.
    const int slash = std::max(m_path.ReverseFind('/'), m_path.ReverseFind('\\'));
    return m_path.Mid(slash + 1);
}
