/*
 * Registers the resources, then runs the main dialog from start to end.
 */
#include "velquin/app/MainApp.h"

#include "velquin/app/MainDlg.h"
#include "velquin/app/ProgramResources.h"

BEGIN_MESSAGE_MAP(CMainApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CMainApp::CMainApp() = default;

BOOL CMainApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    RegisterVelquinResources();

    CMainDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // dlg is a local: the pointer must not outlive it.
    m_pMainWnd = nullptr;
    return FALSE;
}
