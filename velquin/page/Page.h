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
// Enter does nothing unless the page chooses EnterKey::EndsPage. IDCANCEL never
// ends a page (a child dialog used as a page does not end on it): Esc is STOP,
// through the main dialog's hot key.
//
// The main dialog walks the page table and calls ApplyLanguage, StoreControls and
// StopActivity of every page; a page overrides those it needs.

#include "mfc/Afx.h"
#include "velquin/controller/WindowRoles.h"

#include <atomic>
#include <functional>

class CPageHost;

// What a page does to the main dialog's STOP button when it is shown.
enum class StopOnShow { Enable, Disable, Leave };

// The PollingMode a page sets when it is shown (Leave: the 0 ShowPage set stays).
enum class PollingOnShow { Off = 0, ManualMove = 1, Info = 2, Leave };

// What Enter does on the page: nothing, or end the page dialog as the framework's OnOK.
enum class EnterKey { Ignore, EndsPage };

// For pages that show one of four axes or ETS slots at a time: shows each in turn
// with selected set to it, then the selected one again.
void ShowEachThenSelected(std::atomic<int>& selected, const std::function<void(int)>& show);

class CPage : public CDialog {
public:
    CPage(UINT templateId, PollingOnShow polling, StopOnShow stop, EnterKey enter = EnterKey::Ignore);

    // The modeless window, a child of the main dialog. The page's OnInitDialog runs
    // inside and must not use m_pHost, which is set after the window exists.
    BOOL CreatePage(CWnd* mainDialog, CPageHost* host);

    // The page's texts (and values) in the current language.
    virtual void ApplyLanguage() {}
    // Keeps what the controls show in the settings records.
    virtual void StoreControls() {}
    // Ends the page's own timers and activity at shut-down.
    virtual void StopActivity() {}
    // A connection is being made or given up.
    virtual void OnConnectionChange() {}

    CPageHost* m_pHost = nullptr;  // set right after the window is created

protected:
    // The worker reports to this page by that role (see WindowRoles.h); the window
    // is registered while it exists. Called from the page's constructor.
    void ReportsAs(WindowRole role) { m_role = role; }

    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override {}

    // Refresh on show (ApplyLanguage unless the page says otherwise), and
    // ShowPositionPanel(1) where the page wants the position panel.
    virtual void OnPageShown() { ApplyLanguage(); }
    // Stop the page's timers and activity; StoreControls unless the page says otherwise.
    virtual void OnPageHidden() { StoreControls(); }

    void OnShowWindow(BOOL show, UINT status);
    void OnDestroy();
    // Transparent statics; the main dialog's page brush for every control when set.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    PollingOnShow m_polling;
    StopOnShow m_stop;
    EnterKey m_enter;
    WindowRole m_role = WindowRole::Count;  // Count: none
};
