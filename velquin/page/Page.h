#pragma once
// CPage: what every page of the tree shares towards the main dialog.
//
// A page is a modeless child dialog of the main dialog, created once at start-up
// and shown one at a time (CMainDlg::ShowPage). When it is shown or hidden by a
// ShowWindow call, CPage sets the STOP button's state and PollingMode as the page
// declares them, then calls OnPageShown / OnPageHidden of the page.
//
// Keys: Alt+F4 closes the main dialog and F2..F12 (plain or with Alt) reach the
// main dialog's function keys, both consumed; everything else is the dialog's.
// Enter does nothing (OnOK is empty); Esc is the framework's OnCancel unless the
// page overrides it.
//
// ApplyLanguage, StoreControls and UpdateControls are not virtual: the main dialog
// knows every page object and calls each page's own.

#include "mfc/Afx.h"

class CMainDlg;

// What a page does to the main dialog's STOP button when it is shown.
enum class StopOnShow { Enable, Disable, Leave };

// The PollingMode a page sets when it is shown (Leave: the 0 ShowPage set stays).
enum class PollingOnShow { Off = 0, ManualMove = 1, Info = 2, Leave };

class CPage : public CDialog {
public:
    CPage(UINT templateId, PollingOnShow polling, StopOnShow stop);

    // The modeless window, a child of the main dialog. The page's OnInitDialog runs
    // inside and must not use m_pMainDlg, which the main dialog sets afterwards.
    BOOL CreatePage(CWnd* mainDialog);

    CMainDlg* m_pMainDlg = nullptr;  // set right after CreatePage

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}

    // Refresh on show (normally the page's ApplyLanguage), and ShowPositionPanel(1)
    // where the page wants the position panel.
    virtual void OnPageShown() {}
    // Stop the page's timers and activity; pages with settings store their controls.
    virtual void OnPageHidden() {}

    void OnShowWindow(BOOL show, UINT status);
    // Transparent statics; the main dialog's page brush for every control when set.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    PollingOnShow m_polling;
    StopOnShow m_stop;
};
