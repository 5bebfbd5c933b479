#include "velquin/app/SplashWindow.h"

#include "velquin/controller/WindowRoles.h"

BEGIN_MESSAGE_MAP(CSplashWindow, CDialog)
ON_WM_CLOSE()
END_MESSAGE_MAP()

// Posted, not called: the main window's Close destroys this window.
void CSplashWindow::OnClose() {
    if (const HWND main = RoleWindow(WindowRole::Main)) ::PostMessage(main, WM_COMMAND, IDCANCEL, 0);
}
