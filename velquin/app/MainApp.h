#pragma once
// CMainApp: the application object. Its InitInstance runs the main dialog modally
// and returns FALSE, so that the program ends when the dialog has ended.

#include "mfc/Afx.h"

class CMainApp : public CWinApp {
public:
    CMainApp();
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

// The one application object: the program's (Velquin.cpp), or a test program's.
extern CMainApp theApp;
