#pragma once
// CWindowDC: the whole window's DC (GetWindowDC ... ReleaseDC).

#include "mfc/CDC.h"
#include "mfc/Forward.h"

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
