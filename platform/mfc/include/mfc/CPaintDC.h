#pragma once
// CPaintDC: the DC of a WM_PAINT handler (BeginPaint ... EndPaint).

#include "mfc/CDC.h"
#include "mfc/Forward.h"

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};
