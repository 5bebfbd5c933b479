#include "velquin/app/StopButton.h"

BEGIN_MESSAGE_MAP(CStopButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CStopButton::OnLButtonDown(UINT, CPoint) { Clicked(); }

// A second press soon after the first is a press all the same.
void CStopButton::OnLButtonDblClk(UINT, CPoint) { Clicked(); }

void CStopButton::Clicked() {
    if (!IsWindowEnabled()) return;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}
