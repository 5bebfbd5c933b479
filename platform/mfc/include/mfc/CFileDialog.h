#pragma once
// CFileDialog: the open and save file dialogs. The filter is given in MFC's form,
// "Text (*.txt)|*.txt|All (*.*)|*.*||", and handed to the dialog as OPENFILENAME's
// NUL-separated, double-NUL-terminated list. m_ofn may be adjusted before DoModal
// (a title in lpstrTitle, a folder in lpstrInitialDir ...).

#include <string>

#include "mfc/CDialog.h"

class CFileDialog : public CDialog {
public:
    CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr, CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    OPENFILENAME m_ofn{};

    INT_PTR DoModal() override;  // IDOK or IDCANCEL
    [[nodiscard]] CString GetPathName() const { return CString(m_ofn.lpstrFile); }
    [[nodiscard]] CString GetFileName() const;   // the name with its extension
    [[nodiscard]] CString GetFileExt() const;    // without the dot; "" when there is none
    [[nodiscard]] CString GetFileTitle() const;  // the name without its extension
    [[nodiscard]] BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

private:
    BOOL m_bOpenFileDialog;
    std::string m_defaultExt;
    std::string m_filter;  // with its NULs
    char m_fileName[MAX_PATH]{};
};
