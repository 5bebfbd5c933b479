/*
 * Fills the About box as it opens, joining program name and version with a blank into one text.
 */
#include "velquin/app/AboutDlg.h"

#include "velquin/resources/MainDialogIds.h"
#include "velquin/resources/VelquinResources.h"

#include <string>

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_TEXT, (std::string(kProgramName) + " " + kProgramVersion).c_str());
    return TRUE;
}
