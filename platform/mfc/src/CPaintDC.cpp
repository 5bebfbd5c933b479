/*
 * Holds a window's paint DC from BeginPaint to EndPaint.
 */
#include "mfc/CPaintDC.h"

#include "mfc/CWnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}
