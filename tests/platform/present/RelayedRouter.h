#pragma once
// An input router with the relay window the presenter gives it, for tests that
// act on windows as a user does without a display.

#include "InputRouter.h"
#include "win32/Windows.h"

namespace presenttest {

class RelayedRouter : public present::InputRouter {
public:
    RelayedRouter() : RelayedRouter(CreateRelay()) {}
    ~RelayedRouter() {
        DestroyWindow(m_relay);
        UnregisterClass(kClass, nullptr);
    }
    RelayedRouter(const RelayedRouter&) = delete;
    RelayedRouter& operator=(const RelayedRouter&) = delete;

private:
    explicit RelayedRouter(HWND relay) : InputRouter(relay), m_relay(relay) {}

    static constexpr const char* kClass = "TestInputRelay";

    static LRESULT CALLBACK RelayProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (Relay(msg, wParam, lParam)) return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    static HWND CreateRelay() {
        WNDCLASS wc{};
        wc.lpfnWndProc = RelayProc;
        wc.lpszClassName = kClass;
        RegisterClass(&wc);
        return CreateWindowEx(0, kClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    }

    HWND m_relay;
};

}  // namespace presenttest
