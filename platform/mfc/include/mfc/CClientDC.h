#pragma once
// CClientDC: a window's client-area DC (GetDC ... ReleaseDC); null: the screen.

#include "mfc/CDC.h"
#include "mfc/Forward.h"

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};
