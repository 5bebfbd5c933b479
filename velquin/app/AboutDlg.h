#pragma once
// CAboutDlg: the About box (template 100), opened from the system menu.

#include "mfc/Afx.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    BOOL OnInitDialog() override;  // "Velquin 1.62" into text 1754
};
