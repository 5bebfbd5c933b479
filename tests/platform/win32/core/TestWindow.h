#pragma once
// A plain window class for the core's tests: it records what it receives and keeps
// a check state (WM_USER + 1 sets it, WM_USER + 2 reads it), so tests need no control.

#include <mutex>
#include <vector>

#include "win32/TestDriver.h"
#include "win32/Windows.h"

namespace coretest {

constexpr UINT kSetCheck = WM_USER + 1;
constexpr UINT kGetCheck = WM_USER + 2;
constexpr const char* kClass = "CoreTestWindow";

struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message the test windows got, in order, from any thread.
class Journal {
public:
    void Add(const Received& r) {
        std::lock_guard lock(mutex_);
        all_.push_back(r);
    }
    std::vector<Received> Of(UINT msg) {
        std::lock_guard lock(mutex_);
        std::vector<Received> out;
        for (const Received& r : all_)
            if (r.msg == msg) out.push_back(r);
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        all_.clear();
    }

private:
    std::mutex mutex_;  // guards all_
    std::vector<Received> all_;
};

inline Journal& TheJournal() {
    static Journal journal;
    return journal;
}

inline LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TheJournal().Add(Received{hwnd, msg, wParam, lParam});
    switch (msg) {
        case kSetCheck: SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(lParam)); return 0;
        case kGetCheck: return GetWindowLongPtr(hwnd, GWLP_USERDATA);
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

inline void RegisterTestClass() {
    WNDCLASS wc{};
    wc.lpfnWndProc = TestProc;
    wc.lpszClassName = kClass;
    RegisterClass(&wc);  // once per process; later calls fail harmlessly
}

inline HWND MakeWindow(HWND parent = nullptr, int id = 0, DWORD style = WS_VISIBLE) {
    RegisterTestClass();
    if (parent) style |= WS_CHILD;
    return CreateWindowEx(0, kClass, "", style, 10, 10, 200, 100, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// Leaves the calling thread and the modal scripts clean after each test.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { TheJournal().Clear(); }
    void TearDown() override {
        win32test::ResetThread();
        win32test::ResetModals();
        TheJournal().Clear();
    }
};

}  // namespace coretest
