#pragma once
// The splash window (template 179) shown while the main window starts. Closing it
// (Alt+F4, its close box) closes the program as the main window's Close does: while
// a connection at start hangs, it is the only window a person can reach.

#include "mfc/Afx.h"

class CSplashWindow : public CDialog {
public:
    CSplashWindow() = default;

protected:
    void OnClose();
    DECLARE_MESSAGE_MAP()
};
