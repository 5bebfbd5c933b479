#pragma once
// The display-side modal host on the test's thread, headless: what the user does
// on screen is the hook, run each time a modal window has been shown or changed
// (with the topmost such window), inside the modal loop as a user acts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ScreenModalHost.h"
#include "present/Fonts.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"

namespace presenttest {

inline constexpr UINT kHandOff = WM_APP + 0x300;

class ScreenHostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fonts = present::InstallRealFonts();
        WNDCLASS wc{};
        wc.lpfnWndProc = WakeProc;
        wc.lpszClassName = "ScreenHostWake";
        RegisterClass(&wc);
        wake = CreateWindowEx(0, "ScreenHostWake", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        host = std::make_unique<present::ScreenModalHost>(wake, kHandOff, [this] {
            if (onScreen) onScreen();
        });
        Current() = host.get();
        win32::SetModalHost(host.get());
    }
    void TearDown() override {
        win32::SetModalHost(nullptr);
        Current() = nullptr;
        host.reset();
        win32test::ResetThread();
        win32test::ResetModals();
        UnregisterClass("ScreenHostWake", nullptr);
        if (fonts) present::UninstallRealFonts();
    }

    // The visible top-level window of this thread with that caption; null if none.
    static HWND Shown(const std::string& caption) {
        struct Find {
            std::string caption;
            HWND found = nullptr;
        } find{caption};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND h, LPARAM p) {
                auto* f = reinterpret_cast<Find*>(p);
                char text[256] = {};
                GetWindowText(h, text, sizeof text);
                if (IsWindowVisible(h) && f->caption == text) f->found = h;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&find));
        return find.found;
    }

    std::function<void()> onScreen;  // the user
    HWND wake = nullptr;
    std::unique_ptr<present::ScreenModalHost> host;
    bool fonts = false;

private:
    static present::ScreenModalHost*& Current() {
        static present::ScreenModalHost* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK WakeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (Current() && Current()->Serve(msg)) return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
};

}  // namespace presenttest
