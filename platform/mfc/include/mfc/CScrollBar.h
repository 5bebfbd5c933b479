#pragma once
// CScrollBar: what the scroll handlers receive for the control that sent the message.
// Compare its handle or control id; its other members are those of CWnd.

#include "mfc/CWnd.h"

class CScrollBar : public CWnd {};

namespace mfc::detail {
// The scroll-bar argument of OnHScroll/OnVScroll: the bound CScrollBar when there is
// one, else a wrapper bound for the length of the call; null for lParam 0.
class ScopedScrollBar {
public:
    explicit ScopedScrollBar(LPARAM control);
    ~ScopedScrollBar() { m_own.m_hWnd = nullptr; }
    ScopedScrollBar(const ScopedScrollBar&) = delete;
    ScopedScrollBar& operator=(const ScopedScrollBar&) = delete;
    CScrollBar* get() { return m_bar; }

private:
    CScrollBar m_own;
    CScrollBar* m_bar = nullptr;
};
}  // namespace mfc::detail
