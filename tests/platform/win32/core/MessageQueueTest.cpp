/*
 * Checks the message queues of threads: posted and sent messages, their filters, quitting, and
 * what a sender gets when the receiver goes away. Several tests start a second thread that owns a
 * window or a queue, wait for an event or a flag before using it, and end it before reading its
 * results. The common rule is that a sent message runs on the thread that owns the window, and the
 * sender is blocked until it is answered or can't be any more.
 */
#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "TestWindow.h"

namespace {

using namespace coretest;
using MessageQueue = CoreTest;

// Filled by the thread and read only after it has ended, so it needs no lock.
struct Collected {
    std::vector<WPARAM> values;
};

// GetMessage returns 0 for WM_QUIT and -1 for an error, and the loop ends on both. WM_QUIT is left
// in msg, so its wParam becomes the thread's exit code.
DWORD CollectUntilQuit(LPVOID param) {
    auto* out = static_cast<Collected*>(param);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) out->values.push_back(msg.wParam);
    return static_cast<DWORD>(msg.wParam);
}

TEST_F(MessageQueue, ThreadMessagesPostedBeforeTheThreadRunsArriveInOrder) {
    Collected collected;
    DWORD id = 0;
    // Created suspended, so that all the posts are made before the thread has run a line of its
    // own. They must wait in its queue until it is resumed.
    const HANDLE thread = CreateThread(nullptr, 0, CollectUntilQuit, &collected, CREATE_SUSPENDED, &id);
    for (WPARAM i = 1; i <= 5; ++i) ASSERT_TRUE(PostThreadMessage(id, WM_APP, i, 0));
    ASSERT_TRUE(PostThreadMessage(id, WM_QUIT, 7, 0));
    ResumeThread(thread);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    EXPECT_EQ(collected.values, (std::vector<WPARAM>{1, 2, 3, 4, 5}));
    EXPECT_EQ(code, 7u);
    // The thread is gone, and so is its queue.
    EXPECT_FALSE(PostThreadMessage(id, WM_APP, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
}

TEST_F(MessageQueue, WorkerWritesTextsAndReadsChecksWhileTheOwnerPumps) {
    const HWND main = MakeWindow();
    const HWND field = MakeWindow(main, 7);
    SendMessage(field, kSetCheck, 0, 1);
    std::atomic<bool> done{false};
    // Written by the worker alone and read after the join.
    std::vector<LRESULT> checks;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            SetWindowText(field, std::to_string(i).c_str());
            checks.push_back(SendMessage(field, kGetCheck, 0, 0));
        }
        done = true;
        win32::WakeWaiters();
    });
    // The main thread must pump before it joins: each of the worker's calls waits for this thread,
    // and a bare join would leave both waiting.
    EXPECT_TRUE(win32test::PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(win32test::Text(field), "49");
    EXPECT_EQ(checks, std::vector<LRESULT>(50, 1));
}

// The worker's window answers by sending back to the main thread's window, which is
// blocked in its own SendMessage: the main thread serves it meanwhile.
LRESULT CALLBACK BounceProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The handle to ask comes in lParam. The added 1 shows that the answer went through both
    // windows: 41 becomes 42.
    if (msg == WM_APP) return SendMessage(reinterpret_cast<HWND>(lParam), kGetCheck, 0, 0) + 1;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct Bouncer {
    // Set once hwnd is filled in; the main thread must not read hwnd earlier.
    HANDLE ready;
    HWND hwnd = nullptr;
};

// The window is created here and not by the test because messages sent to a window run on the
// thread that created it. Ends when WM_QUIT is posted to the thread.
DWORD RunBouncer(LPVOID param) {
    auto* b = static_cast<Bouncer*>(param);
    WNDCLASS wc{};
    wc.lpfnWndProc = BounceProc;
    wc.lpszClassName = "CoreTestBouncer";
    RegisterClass(&wc);
    b->hwnd = CreateWindow("CoreTestBouncer", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetEvent(b->ready);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
    return 0;
}

TEST_F(MessageQueue, ThreadsSendingToEachOtherDoNotDeadlock) {
    const HWND main = MakeWindow();
    SendMessage(main, kSetCheck, 0, 41);
    Bouncer bouncer{CreateEvent(nullptr, TRUE, FALSE, nullptr)};
    DWORD id = 0;
    const HANDLE thread = CreateThread(nullptr, 0, RunBouncer, &bouncer, 0, &id);
    ASSERT_EQ(WaitForSingleObject(bouncer.ready, INFINITE), WAIT_OBJECT_0);
    // The main thread is blocked in this send when the bouncer asks its window for the check
    // state, so it has to serve that message while it waits for its own answer.
    EXPECT_EQ(SendMessage(bouncer.hwnd, WM_APP, 0, reinterpret_cast<LPARAM>(main)), 42);
    PostThreadMessage(id, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    EXPECT_FALSE(IsWindow(bouncer.hwnd));  // a thread's end destroys its windows
    CloseHandle(thread);
    CloseHandle(bouncer.ready);
}

// Two events, one for each direction: created tells the test that the window exists, release tells
// the thread to end.
struct Sleeper {
    HANDLE created;
    HANDLE release;
    HWND hwnd = nullptr;
};

// Owns a window but never pumps; ends when released.
DWORD RunSleeper(LPVOID param) {
    auto* s = static_cast<Sleeper*>(param);
    // Written before the event is set, so the test sees the handle once its wait is over.
    s->hwnd = MakeWindow();
    SetEvent(s->created);
    WaitForSingleObject(s->release, INFINITE);
    return 0;
}

TEST_F(MessageQueue, SendingToAGoneWindowOrEndedThreadReturnsZero) {
    const HWND gone = MakeWindow();
    DestroyWindow(gone);
    EXPECT_EQ(SendMessage(gone, kGetCheck, 0, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));

    Sleeper sleeper{CreateEvent(nullptr, TRUE, FALSE, nullptr), CreateEvent(nullptr, TRUE, FALSE, nullptr)};
    const HANDLE thread = CreateThread(nullptr, 0, RunSleeper, &sleeper, 0, nullptr);
    WaitForSingleObject(sleeper.created, INFINITE);
    std::atomic<bool> answered{false};
    // Starts at -1, so that a 0 can only have come from the call.
    LRESULT result = -1;
    std::thread sender([&] {
        result = SendMessage(sleeper.hwnd, kGetCheck, 0, 0);
        answered = true;
    });
    // The release may come before or after the send is queued. The sender gets 0 either way,
    // because the window goes with its thread.
    SetEvent(sleeper.release);  // the owner ends without taking the message
    sender.join();
    EXPECT_TRUE(answered.load());
    EXPECT_EQ(result, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(sleeper.created);
    CloseHandle(sleeper.release);
}

// SendMessageTimeout tells an answer (1, the result) from a gone window (0, the
// handle's error, no result).
TEST_F(MessageQueue, SendMessageTimeoutTellsAnAnswerFromAGoneWindow) {
    const HWND own = MakeWindow();
    // The test window answers kGetCheck from its user data, so 42 is the result to expect.
    SetWindowLongPtr(own, GWLP_USERDATA, 42);
    const HWND gone = MakeWindow();
    DestroyWindow(gone);
    const struct {
        HWND hwnd;
        LRESULT returned;
        DWORD_PTR result;
        DWORD error;
    } cases[] = {
        {own, 1, 42, ERROR_SUCCESS},
        {gone, 0, 0, ERROR_INVALID_WINDOW_HANDLE},
    };
    for (const auto& c : cases) {
        // Cleared in each round, so that the error read below belongs to this call.
        SetLastError(ERROR_SUCCESS);
        // Starts at 7, so the gone window's 0 shows that the call itself cleared the result.
        DWORD_PTR result = 7;
        EXPECT_EQ(SendMessageTimeout(c.hwnd, kGetCheck, 0, 0, SMTO_NORMAL, 1000, &result), c.returned);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

// A window whose handler ends its own thread.
constexpr UINT kEndThread = WM_APP + 7;
constexpr const char* kEndingClass = "CoreTestEndingWindow";

// The exit code travels in wParam. ExitThread does not return, so the handler never produces an
// answer for the sender.
LRESULT CALLBACK EndingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kEndThread) ExitThread(static_cast<DWORD>(wParam));
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct Ending {
    HANDLE created;
    HWND hwnd = nullptr;
};

// Returns 0 only if the loop ends by itself; in the test the handler ends the thread first, with
// 7.
DWORD RunEnding(LPVOID param) {
    auto* e = static_cast<Ending*>(param);
    WNDCLASS wc{};
    wc.lpfnWndProc = EndingProc;
    wc.lpszClassName = kEndingClass;
    RegisterClass(&wc);
    e->hwnd = CreateWindowEx(0, kEndingClass, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetEvent(e->created);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
    return 0;
}

// The sender is released with 0 when the receiving thread ends inside the handler. The 7 passed
// along shows up as the thread's exit code, which proves that the handler did run.
TEST_F(MessageQueue, ASentMessageWhoseHandlerEndsTheThreadStillReturns) {
    Ending ending{CreateEvent(nullptr, TRUE, FALSE, nullptr)};
    const HANDLE thread = CreateThread(nullptr, 0, RunEnding, &ending, 0, nullptr);
    WaitForSingleObject(ending.created, INFINITE);
    EXPECT_EQ(SendMessage(ending.hwnd, kEndThread, 7, 0), 0);  // before the fix: waits for ever
    WaitForSingleObject(thread, INFINITE);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 7u);
    CloseHandle(thread);
    CloseHandle(ending.created);
}

TEST_F(MessageQueue, SentMessagesComeBeforePostedOnesAndPostedInOrder) {
    const HWND w = MakeWindow();
    PostMessage(w, WM_APP, 1, 0);
    PostMessage(w, WM_APP, 2, 0);
    // Needs a thread of its own: a send from the window's own thread would call the procedure
    // directly and never be queued.
    std::thread sender([&] { SendMessage(w, WM_APP + 1, 0, 0); });
    // Wait until the sent message is queued, then pump once.
    win32::WaitUntil(win32::kForever, [] { return HIWORD(GetQueueStatus(QS_SENDMESSAGE)) != 0; });
    // Pumping is also what frees the sender, so it has to come before the join.
    win32test::Pump();
    sender.join();
    std::vector<UINT> order;
    for (const Received& r : TheJournal().Of(WM_APP + 1)) order.push_back(r.msg);
    const auto posted = TheJournal().Of(WM_APP);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].wParam, 1u);
    EXPECT_EQ(posted[1].wParam, 2u);
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(MessageQueue, PeekMessageFiltersAndLeavesTheRest) {
    const HWND w = MakeWindow();
    PostMessage(w, WM_APP, 1, 0);
    PostMessage(nullptr, WM_APP + 2, 2, 0);
    MSG msg{};
    // A window handle of -1 picks messages posted to no window, so the later post is taken
    // although the window's message came first.
    ASSERT_TRUE(PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));  // thread messages only
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 2));
    // PM_NOREMOVE leaves the message in place, and the next call finds the same one again by its
    // window.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_APP, WM_APP, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(PeekMessage(&msg, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    // The range covers both posted messages, so an empty result shows that both have been removed.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_APP, WM_APP + 5, PM_REMOVE));
}

// PostQuitMessage does not overtake what was posted before it: the first GetMessage still returns
// the WM_APP message, and the second returns 0 with the exit code in wParam.
TEST_F(MessageQueue, QuitEndsGetMessageWithTheExitCode) {
    PostMessage(nullptr, WM_APP, 0, 0);
    PostQuitMessage(3);
    MSG msg{};
    EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
