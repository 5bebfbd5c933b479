#pragma once
// CFileFind: the files of one folder that match a wildcard pattern ("*" and "?",
// case-insensitive; "*.*" matches every name), on native paths.
// FindFile starts the search; each FindNextFile moves to the next match and returns
// FALSE when that match is the last one (the members then still describe it).

#include <string>
#include <vector>

#include "mfc/CObject.h"
#include "mfc/CString.h"

class CFileFind : public CObject {
public:
    BOOL FindFile(LPCTSTR pattern = "*.*");  // FALSE when nothing matches
    BOOL FindNextFile();
    void Close();
    [[nodiscard]] CString GetFilePath() const;
    [[nodiscard]] CString GetFileName() const;
    [[nodiscard]] CString GetFileTitle() const;  // the name without its extension
    [[nodiscard]] CString GetRoot() const { return m_folder; }
    [[nodiscard]] BOOL IsDirectory() const;
    [[nodiscard]] BOOL IsDots() const;  // "." or ".."
    [[nodiscard]] ULONGLONG GetLength() const;

private:
    CString m_folder;  // with a trailing separator
    std::vector<std::string> m_names;
    size_t m_next = 0;
    std::string m_current;
};
