#pragma once
// CWinApp: the one application object (a global of the program), and the Afx
// functions that reach it.
//
// The program's main calls AfxWinMain(argc, argv): InitInstance; Run only when it
// returned TRUE, else ExitInstance; the result is the exit code. When the main window
// is destroyed, a WM_QUIT is posted to the application's thread.

#include <string>

#include "mfc/CWinThread.h"

#define ID_HELP 0xE146  // the Help command (F1)

class CWinApp : public CWinThread {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);  // null: the program file's name without extension
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;  // the arguments after the program name, joined by blanks
    int m_nCmdShow = SW_SHOWNORMAL;

    BOOL InitInstance() override;
    int Run() override;
    // Kept for the programs' start-up code; the 3-D look is always on.
    BOOL Enable3dControls() { return TRUE; }
    BOOL Enable3dControlsStatic() { return TRUE; }
    [[nodiscard]] HICON LoadIcon(UINT id) const;
    void OnHelp();

    DECLARE_MESSAGE_MAP()

private:
    friend int AfxWinMain(int argc, char** argv);
    std::string m_appName;
    std::string m_exeName;
    std::string m_commandLine;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();  // the calling thread's main window, else the application's
HINSTANCE AfxGetInstanceHandle();
LPCTSTR AfxGetAppName();
int AfxWinMain(int argc, char** argv);
inline void AfxEnableControlContainer() {}  // controls need no container here

// A message box owned by the main window (from any thread), captioned with the
// application's name. Without an icon flag, MB_OK/MB_OKCANCEL get the exclamation and
// MB_YESNO/MB_YESNOCANCEL the question icon, as in MFC.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
