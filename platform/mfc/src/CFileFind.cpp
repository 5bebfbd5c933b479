/*
 * Searches a folder by wildcard. FindFile collects all matching names at once and sorts them, and
 * FindNextFile steps through that list, so files created later do not appear. The details of an
 * entry are valid only after the first FindNextFile; size and directory state are read from disk
 * when asked for.
 */
#include "mfc/CFileFind.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>

#include "win32/HostNames.h"

namespace fs = std::filesystem;

BOOL CFileFind::FindFile(LPCTSTR pattern) {
    Close();
    const std::string full = pattern ? pattern : "*.*";
    const size_t slash = full.find_last_of("/\\");
    // Keeps the trailing separator so that GetFilePath can simply append a name: "data\*.txt"
    // splits into "data\" and "*.txt".
    m_folder = slash == std::string::npos ? CString() : CString(full.substr(0, slash + 1));
    std::string mask = slash == std::string::npos ? full : full.substr(slash + 1);
    // On Windows "*.*" also matches names without a dot, but fnmatch would insist on one.
    if (mask == "*.*") mask = "*";
    const fs::path folder = m_folder.IsEmpty() ? fs::path(".") : fs::path(win32::NativeHostPath(m_folder.str()));
    std::error_code error;
    // With the error code, a folder that cannot be opened gives no entries instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = win32::AnsiName(entry.path().filename().string());
        if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) m_names.push_back(name);
    }
    // Directory iteration has no defined order.
    std::sort(m_names.begin(), m_names.end());
    return !m_names.empty();
}

BOOL CFileFind::FindNextFile() {
    if (m_next >= m_names.size()) return FALSE;
    m_current = m_names[m_next++];
    // Tells whether more entries follow, not whether this one is valid. With two matches the calls
    // return TRUE, then FALSE, and the second entry must still be processed.
    return m_next < m_names.size();
}

void CFileFind::Close() {
    m_names.clear();
    m_next = 0;
    m_current.clear();
}

CString CFileFind::GetFilePath() const { return m_folder + m_current.c_str(); }
CString CFileFind::GetFileName() const { return CString(m_current); }

CString CFileFind::GetFileTitle() const {
    const size_t dot = m_current.rfind('.');
    return CString(dot == std::string::npos ? m_current : m_current.substr(0, dot));
}

BOOL CFileFind::IsDirectory() const {
    std::error_code error;
    return fs::is_directory(win32::NativeHostPath(GetFilePath().str()), error);
}

BOOL CFileFind::IsDots() const { return m_current == "." || m_current == ".."; }

ULONGLONG CFileFind::GetLength() const {
    std::error_code error;
    const auto size = fs::file_size(win32::NativeHostPath(GetFilePath().str()), error);
    // A failure reads as 0, the same as an empty file.
    return error ? 0 : static_cast<ULONGLONG>(size);
}
