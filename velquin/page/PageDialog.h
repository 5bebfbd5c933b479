#pragma once
// CPageDialog: a dialog that a page opens, coloured as the pages are: static
// controls draw transparently, and the main dialog's page brush, when it holds one,
// paints every control.

#include "mfc/Afx.h"

class CPageHost;

class CPageDialog : public CDialog {
public:
    CPageDialog(UINT templateId, CPageHost* host, CWnd* parent) : CDialog(templateId, parent), m_host(host) {}

protected:
    // For a dialog object that outlives its runs: the host and parent of the next run.
    void SetHostAndParent(CPageHost* host, CWnd* parent) {
        m_host = host;
        m_pParentWnd = parent;
    }

    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    CPageHost* m_host;
};

// The pages' colouring of one control: the brush to paint it with, given the
// dialog's own.
HBRUSH PageControlBrush(HBRUSH own, CDC* dc, UINT ctlColor, const CPageHost* host);
