/*
 * Holds the colouring that CPage and CPageDialog share, applied after the framework's own handler.
 */
#include "velquin/page/PageDialog.h"

#include "velquin/page/PageHost.h"

BEGIN_MESSAGE_MAP(CPageDialog, CDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

HBRUSH PageControlBrush(HBRUSH own, CDC* dc, UINT ctlColor, const CPageHost* host) {
    // An opaque background mode would fill a box behind the text, over the page brush.
    if (ctlColor == CTLCOLOR_STATIC) dc->SetBkMode(TRANSPARENT);
    if (CBrush* page = host ? host->PageBrush() : nullptr) return static_cast<HBRUSH>(*page);
    return own;
}

HBRUSH CPageDialog::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    return PageControlBrush(CDialog::OnCtlColor(dc, wnd, ctlColor), dc, ctlColor, m_host);
}
