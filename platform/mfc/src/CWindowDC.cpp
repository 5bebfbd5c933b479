/*
 * Holds a whole-window DC; a null wnd means the screen.
 */
#include "mfc/CWindowDC.h"

#include "mfc/CWnd.h"

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
