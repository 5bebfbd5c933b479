#include "velquin/page/Page.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/app/MainDlg.h"

BEGIN_MESSAGE_MAP(CPage, CDialog)
ON_WM_SHOWWINDOW()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPage::CPage(UINT templateId, PollingOnShow polling, StopOnShow stop)
    : CDialog(templateId), m_polling(polling), m_stop(stop) {}

BOOL CPage::CreatePage(CWnd* mainDialog) { return Create(m_nIDTemplate, mainDialog); }

BOOL CPage::PreTranslateMessage(MSG* msg) {
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    if (keyDown && m_pMainDlg) {
        const UINT key = static_cast<UINT>(msg->wParam);
        if (msg->message == WM_SYSKEYDOWN && key == VK_F4) {
            m_pMainDlg->PostMessage(WM_CLOSE);
            return TRUE;
        }
        if (key >= VK_F2 && key <= VK_F12) {
            m_pMainDlg->PostMessage(WM_KEYDOWN, key, 0);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CPage::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (status != 0) return;
    if (!show) {
        OnPageHidden();
        return;
    }
    if (m_pMainDlg && m_stop != StopOnShow::Leave) m_pMainDlg->EnableStop(m_stop == StopOnShow::Enable);
    OnPageShown();
    if (m_polling != PollingOnShow::Leave) ControllerState.PollingMode = static_cast<int>(m_polling);
}

HBRUSH CPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    HBRUSH brush = CDialog::OnCtlColor(dc, wnd, ctlColor);
    if (ctlColor == CTLCOLOR_STATIC) dc->SetBkMode(TRANSPARENT);
    if (m_pMainDlg && m_pMainDlg->PageBrush) return static_cast<HBRUSH>(*m_pMainDlg->PageBrush);
    return brush;
}
