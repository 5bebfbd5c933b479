/*
 * Holds a window's DC for the object's lifetime; a null window means the whole screen.
 */
#include "mfc/CClientDC.h"

#include "mfc/CWnd.h"

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach empties the wrapper first, so the base destructor finds nothing to delete.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
