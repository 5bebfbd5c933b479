/*
 * Prepares the structure for the common file dialogs, shows the open or save variant, and splits
 * the chosen path into name, extension and title. The structure points into this object's own
 * buffers, so they must stay in place and unchanged until the dialog has run.
 */
#include "mfc/CFileDialog.h"

#include <algorithm>
#include <cstring>

#include "mfc/CWinApp.h"

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : m_bOpenFileDialog(openFileDialog), m_defaultExt(defaultExt ? defaultExt : "") {
    m_pParentWnd = parent;
    if (filter) {
        m_filter = filter;
        // Windows wants null-separated pairs closed by a double null. "Text|*.txt" becomes Text,
        // null, *.txt, and the loop below adds two nulls; "Text|*.txt||" already ends in two and
        // gets none.
        std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
        // The list ends with an empty entry whatever the caller wrote.
        while (m_filter.size() < 2 || m_filter.compare(m_filter.size() - 2, 2, std::string(2, '\0')) != 0)
            m_filter += '\0';
    }
    if (fileName) std::strncpy(m_fileName, fileName, sizeof m_fileName - 1);
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    // Filters are numbered from 1.
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileName;
    m_ofn.nMaxFile = sizeof m_fileName;
    m_ofn.lpstrDefExt = m_defaultExt.empty() ? nullptr : m_defaultExt.c_str();
    m_ofn.Flags = flags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal() {
    // An owner already set in the structure takes precedence over the parent and the main window.
    if (!m_ofn.hwndOwner) {
        const CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
        m_ofn.hwndOwner = owner ? owner->m_hWnd : nullptr;
    }
    const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
    // A failed dialog also returns IDCANCEL, just like a cancelled one.
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const {
    const CString path = GetPathName();
    // The later separator of either kind wins: "C:\a/b.txt" gives "b.txt".
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    // Only the last dot counts: "a.tar.gz" has the extension "gz" and the title "a.tar".
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}
