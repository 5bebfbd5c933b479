/*
 * Pumps the calling thread's messages while one of its windows is visible or the caller's pending
 * callback returns true. Visibility is counted afresh when nothing is pending. Without a display,
 * a pass with nothing pending sends WM_CLOSE to the visible windows instead of waiting for a
 * message.
 */
#include "installer/ui/RunShownForms.h"

#include <iostream>

#include "win32/MessageQueue.h"
#include "win32/Messages.h"
#include "win32/TestDriver.h"
#include "win32/Threads.h"
#include "win32/Window.h"

namespace installer::ui {

namespace {

BOOL CALLBACK CountVisible(HWND hwnd, LPARAM count) {
    if (IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

bool AnyWindowVisible() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountVisible, reinterpret_cast<LPARAM>(&count));
    return count > 0;
}

BOOL CALLBACK CloseVisible(HWND hwnd, LPARAM advice) {
    if (!IsWindowVisible(hwnd)) return TRUE;
    // Printed and flushed before WM_CLOSE, because the close can destroy the window or end the
    // program.
    std::cout << win32test::Dump(hwnd) << std::flush;
    char caption[512] = {};
    GetWindowText(hwnd, caption, sizeof caption);
    std::cerr << caption << ": there is no display to show this window on, so it is closed as by its close box; "
              << *reinterpret_cast<const std::string*>(advice) << std::endl;
    SendMessage(hwnd, WM_CLOSE, 0, 0);  // may end the program
    return TRUE;
}

}  // namespace

void RunShownForms(bool withDisplay, const std::string& advice, const std::function<bool()>& pending) {
    const auto more = [&] { return pending && pending(); };
    MSG msg{};
    while (more() || AnyWindowVisible()) {
        if (!withDisplay && !more()) {
            EnumThreadWindows(GetCurrentThreadId(), &CloseVisible, reinterpret_cast<LPARAM>(&advice));
            continue;
        }
        // Zero means WM_QUIT and -1 an error; both end the loop even with windows still visible.
        if (GetMessage(&msg, nullptr, 0, 0) <= 0) break;
        // The layer's own processing: key filters, dialog keys, the pointer before a move.
        win32::ProcessMessage(msg);
    }
}

}  // namespace installer::ui
