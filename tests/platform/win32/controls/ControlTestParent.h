#pragma once
// A parent window for control tests: records the WM_COMMAND, WM_NOTIFY,
// WM_DRAWITEM and WM_HSCROLL/WM_VSCROLL it receives and answers WM_NOTIFY through a hook.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "win32/TestDriver.h"
#include "win32/Windows.h"

namespace controls_test {

struct Event {
    UINT msg;       // WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_HSCROLL or WM_VSCROLL
    int id;         // the control id (0 for scrolls)
    UINT code;      // notification code, the scroll request, or the ODS_ state
    int item = -1;  // NMLISTVIEW/NMITEMACTIVATE iItem
    int sub_item = 0;
    int pos = 0;  // HIWORD of a scroll's wParam
    HWND from = nullptr;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible child of the parent window.
    HWND Create(LPCSTR cls, DWORD style, int id, int width = 200, int height = 100, LPCSTR text = "");

    // Notification codes received, in order (WM_COMMAND and WM_NOTIFY; custom draw left out).
    std::vector<UINT> Codes() const;
    std::vector<Event> EventsOf(UINT msg) const;
    void Clear() { events.clear(); }

    HWND parent = nullptr;
    std::vector<Event> events;
    // Answers WM_NOTIFY (custom draw included); unset answers 0.
    std::function<LRESULT(NMHDR*)> on_notify;
    // Runs for every WM_COMMAND after it was recorded.
    std::function<void(WPARAM, LPARAM)> on_command;

private:
    static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

}  // namespace controls_test
