#pragma once
// Counts the messages of one kind that reach a control sent from another thread,
// while the object lives. A page method that runs on the worker writes the page's
// controls so; one that runs on the window thread, from a posted message, does not.
// One at a time.

#include "win32/MessageQueue.h"
#include "win32/Window.h"

#include <cassert>

class CrossThreadWrites {
public:
    CrossThreadWrites(HWND control, UINT message) : m_control(control), m_message(message) {
        assert(!s_active && "one at a time");
        s_active = this;
        m_previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CrossThreadWrites::Proc)));
    }
    ~CrossThreadWrites() {
        SetWindowLongPtr(m_control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        s_active = nullptr;
    }
    CrossThreadWrites(const CrossThreadWrites&) = delete;
    CrossThreadWrites& operator=(const CrossThreadWrites&) = delete;

    [[nodiscard]] int Sent() const { return m_sent; }    // from another thread
    [[nodiscard]] int Total() const { return m_total; }  // from any thread

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        CrossThreadWrites& self = *s_active;
        if (msg == self.m_message) {
            ++self.m_total;
            if (InSendMessage()) ++self.m_sent;
        }
        return CallWindowProc(self.m_previous, hwnd, msg, wParam, lParam);
    }

    static inline CrossThreadWrites* s_active = nullptr;
    HWND m_control;
    UINT m_message;
    WNDPROC m_previous = nullptr;
    int m_sent = 0;
    int m_total = 0;
};
