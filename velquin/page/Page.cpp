/*
 * Takes a page from creation to destruction: the window is made first, then the host and role are
 * attached, and later shows and hides pass through OnShowWindow to the page's own hooks.
 * PreTranslateMessage picks out the main dialog's keys before the page's dialog handling sees
 * them, which needs the host.
 */
#include "velquin/page/Page.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/page/PageDialog.h"
#include "velquin/page/PageHost.h"

BEGIN_MESSAGE_MAP(CPage, CDialog)
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void ShowEachThenSelected(std::atomic<int>& selected, const std::function<void(int)>& show) {
    // The loop overwrites selected, so its value is kept aside: with 2 selected, show runs for 0,
    // 1, 2, 3 and 2 again.
    const int wanted = selected;
    for (int each = 0; each < 4; ++each) {
        selected = each;
        show(each);
    }
    selected = wanted;
    show(wanted);
}

CPage::CPage(UINT templateId, PollingOnShow polling, StopOnShow stop, EnterKey enter)
    : CDialog(templateId), m_polling(polling), m_stop(stop), m_enter(enter) {}

BOOL CPage::CreatePage(CWnd* mainDialog, CPageHost* host) {
    const BOOL created = Create(m_nIDTemplate, mainDialog);
    m_pHost = host;
    if (created && m_role != WindowRole::Count) RegisterRoleWindow(m_role, m_hWnd);
    return created;
}

void CPage::OnDestroy() {
    // Cleared while the window still exists, so that the role does not keep a destroyed handle.
    if (m_role != WindowRole::Count) RegisterRoleWindow(m_role, nullptr);
    CDialog::OnDestroy();
}

void CPage::OnOK() {
    if (m_enter == EnterKey::EndsPage) CDialog::OnOK();
}

BOOL CPage::PreTranslateMessage(MSG* msg) {
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    if (keyDown && m_pHost) {
        const UINT key = static_cast<UINT>(msg->wParam);
        if (msg->message == WM_SYSKEYDOWN && key == VK_F4) {
            m_pHost->MainWindow().PostMessage(WM_CLOSE);
            return TRUE;
        }
        if (key >= VK_F2 && key <= VK_F12) {
            // Handed over now, not posted: a STOP pressed after the key is already
            // queued, and must find what the key started.
            CWnd& main = m_pHost->MainWindow();
            MSG forwarded = *msg;
            forwarded.hwnd = main.m_hWnd;
            // With Alt held the key came as WM_SYSKEYDOWN; the main dialog gets the same message
            // for both forms.
            forwarded.message = WM_KEYDOWN;
            forwarded.lParam = 0;
            main.PreTranslateMessage(&forwarded);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CPage::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    // A non-zero status means that the system shows or hides the page along with its parent, not a
    // ShowWindow call; the page's state stays as it is.
    if (status != 0) return;
    if (!show) {
        OnPageHidden();
        return;
    }
    if (m_pHost && m_stop != StopOnShow::Leave) m_pHost->EnableStop(m_stop == StopOnShow::Enable);
    OnPageShown();
    if (m_polling != PollingOnShow::Leave) ControllerState.PollingMode = static_cast<int>(m_polling);
}

HBRUSH CPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    return PageControlBrush(CDialog::OnCtlColor(dc, wnd, ctlColor), dc, ctlColor, m_pHost);
}
