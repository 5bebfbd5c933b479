/*
 * Gives each test a real top-level window whose procedure turns what child controls send into
 * Event records. SetUp creates the window and stores the fixture pointer in its user data, Create
 * hangs controls under it, and their messages land in events before the test's own hook runs.
 * Codes and EventsOf then read that log with custom draw left out.
 */
#include "ControlTestParent.h"

namespace controls_test {

namespace {

constexpr LPCSTR kParentClass = "ControlTestParent";

}  // namespace

LRESULT CALLBACK ControlTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ControlTest*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    // Messages that arrive while CreateWindowEx is still running come before SetUp has stored the
    // pointer, so they get default handling and leave no record.
    if (!self) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_COMMAND:
            self->events.push_back(
                Event{msg, LOWORD(wParam), HIWORD(wParam), -1, 0, 0, reinterpret_cast<HWND>(lParam)});
            if (self->on_command) self->on_command(wParam, lParam);
            return 0;
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            Event e{msg, static_cast<int>(hdr->idFrom), hdr->code, -1, 0, 0, hdr->hwndFrom};
            char cls[32] = {};
            GetClassName(hdr->hwndFrom, cls, sizeof cls);
            bool list_view = std::string(cls) == WC_LISTVIEW;
            // The codes excluded here carry another structure or a bare NMHDR, so casting them to
            // NMLISTVIEW would read unrelated memory. They keep item at -1.
            if (list_view && hdr->code != NM_CUSTOMDRAW && hdr->code != LVN_KEYDOWN && hdr->code != NM_SETFOCUS &&
                hdr->code != NM_KILLFOCUS && hdr->code != LVN_BEGINLABELEDIT && hdr->code != LVN_ENDLABELEDIT) {
                auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
                e.item = nm->iItem;
                e.sub_item = nm->iSubItem;
            }
            self->events.push_back(e);
            // The hook's result goes back to the control as its answer, which is how a test
            // refuses a selection change or accepts a label.
            return self->on_notify ? self->on_notify(hdr) : 0;
        }
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            self->events.push_back(Event{msg, static_cast<int>(dis->CtlID), dis->itemState, -1, 0, 0, dis->hwndItem});
            return TRUE;
        }
        case WM_HSCROLL:
        case WM_VSCROLL:
            self->events.push_back(
                Event{msg, 0, LOWORD(wParam), -1, 0, HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void ControlTest::SetUp() {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = kParentClass;
    RegisterClassEx(&wc);  // fails harmlessly after the first test
    parent = CreateWindowEx(0, kParentClass, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    SetWindowLongPtr(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void ControlTest::TearDown() { win32test::ResetThread(); }

HWND ControlTest::Create(LPCSTR cls, DWORD style, int id, int width, int height, LPCSTR text) {
    // For a child window the menu argument holds the control id, which comes back in
    // LOWORD(wParam) or idFrom.
    HWND hwnd = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr) << cls;
    return hwnd;
}

std::vector<UINT> ControlTest::Codes() const {
    std::vector<UINT> codes;
    for (const Event& e : events)
        if ((e.msg == WM_COMMAND || e.msg == WM_NOTIFY) && e.code != NM_CUSTOMDRAW) codes.push_back(e.code);
    return codes;
}

// Testing the code for every message kind drops no command: NM_CUSTOMDRAW is a negative number
// held in a UINT, beyond what a HIWORD can reach.
std::vector<Event> ControlTest::EventsOf(UINT msg) const {
    std::vector<Event> out;
    for (const Event& e : events)
        if (e.msg == msg && e.code != NM_CUSTOMDRAW) out.push_back(e);
    return out;
}

}  // namespace controls_test
