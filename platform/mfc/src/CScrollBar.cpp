#include "mfc/CScrollBar.h"

namespace mfc::detail {

ScopedScrollBar::ScopedScrollBar(LPARAM control) {
    const auto hwnd = reinterpret_cast<HWND>(control);
    if (!hwnd) return;
    m_bar = dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(hwnd));
    if (!m_bar) {
        m_own.m_hWnd = hwnd;  // not bound in any map: the wrapper lives for this call only
        m_bar = &m_own;
    }
}

}  // namespace mfc::detail
