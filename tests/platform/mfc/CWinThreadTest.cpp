// Worker threads: created suspended, thread messages in order, OnIdle, auto-delete,
// and message boxes from a worker while the UI thread pumps.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

#include "mfc/Afx.h"
#include "win32/TestDriver.h"

namespace {

constexpr UINT TM_WORK = WM_APP + 2;

// What the recording thread saw; filled on the worker, read by the test after the
// futures below have handed it over.
struct Observed {
    // The worker appends while the test thread may look at the values, so both sides take this
    // lock.
    std::mutex mutex;  // protects values and idleAfterWork
    std::vector<WPARAM> values;
    int idleAfterWork = 0;
    // A promise can be fulfilled only once, and a second set_value throws. The conditions in
    // OnWork and OnIdle make sure that each is set a single time.
    std::promise<void> handledAll;
    std::promise<void> idleAfterAll;
    std::promise<void> deleted;
    // Must be set before the thread is resumed, since the worker compares its count of values with
    // it.
    std::atomic<int> expected{0};
};
// The thread object is created through its runtime class and takes no constructor arguments, so it
// finds the fixture's record here. The record has to outlive the thread object, which is why the
// tests wait for deleted before they end.
Observed* g_observed = nullptr;

class CRecordingThread : public CWinThread {
    DECLARE_DYNCREATE(CRecordingThread)

public:
    ~CRecordingThread() override { g_observed->deleted.set_value(); }
    BOOL InitInstance() override { return TRUE; }
    // Idle rounds before the last value do nothing. With expected at 5, the first round with count
    // 0 after the fifth value raises idleAfterWork from 0 to 1 and sets the promise; later rounds
    // only raise the number.
    BOOL OnIdle(LONG count) override {
        std::lock_guard lock(g_observed->mutex);
        if (count == 0 && static_cast<int>(g_observed->values.size()) == g_observed->expected &&
            g_observed->idleAfterWork++ == 0)
            g_observed->idleAfterAll.set_value();
        return CWinThread::OnIdle(count);
    }

protected:
    CRecordingThread() = default;
    void OnWork(WPARAM wParam, LPARAM) {
        std::lock_guard lock(g_observed->mutex);
        g_observed->values.push_back(wParam);
        // The list only grows, so its size equals expected just once.
        if (static_cast<int>(g_observed->values.size()) == g_observed->expected) g_observed->handledAll.set_value();
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CRecordingThread, CWinThread)

BEGIN_MESSAGE_MAP(CRecordingThread, CWinThread)
ON_THREAD_MESSAGE(TM_WORK, &CRecordingThread::OnWork)
END_MESSAGE_MAP()

class CWinThreadTest : public ::testing::Test {
protected:
    void SetUp() override { g_observed = &observed; }
    void TearDown() override {
        g_observed = nullptr;
        win32test::ResetThread();
        win32test::ResetModals();
    }
    Observed observed;
};

// Covers the whole life of an auto-deleting thread. The test posts while the thread is suspended,
// resumes it, waits for the work and the idle round, and then ends it with WM_QUIT.
TEST_F(CWinThreadTest, ASuspendedThreadHandlesPostedMessagesInOrderThenIdlesAndDeletesItself) {
    observed.expected = 5;
    CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CRecordingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    // Copied while the object surely exists; once resumed, the thread may delete it.
    const DWORD id = thread->m_nThreadID;
    // Posting succeeds before the thread has run at all, so its message queue already takes
    // messages.
    for (WPARAM value = 1; value <= 5; ++value) EXPECT_TRUE(PostThreadMessage(id, TM_WORK, value, 0));
    {
        std::lock_guard lock(observed.mutex);
        EXPECT_TRUE(observed.values.empty());  // still suspended
    }
    thread->ResumeThread();
    observed.handledAll.get_future().wait();
    observed.idleAfterAll.get_future().wait();
    {
        std::lock_guard lock(observed.mutex);
        const std::vector<WPARAM> expected{1, 2, 3, 4, 5};
        EXPECT_EQ(observed.values, expected);
    }
    // From here the object is the thread's own: only its id is used.
    EXPECT_TRUE(PostThreadMessage(id, WM_QUIT, 0, 0));
    // Keeps the fixture's record alive until the destructor on the worker has used it.
    observed.deleted.get_future().wait();
}

TEST_F(CWinThreadTest, AKeptThreadObjectReportsItsExitCode) {
    observed.expected = 1;
    CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CRecordingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    // Has to be cleared before the thread runs. Otherwise the object, and the handle waited on
    // below, could be gone when the thread ends.
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    thread->PostThreadMessage(TM_WORK, 9, 0);
    // Queued behind TM_WORK, so the value 9 is handled before the loop ends.
    thread->PostThreadMessage(WM_QUIT, 3, 0);
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread->m_hThread, &code));
    EXPECT_EQ(code, 3u);  // ExitInstance: WM_QUIT's wParam
    // The destructor runs here on the test's thread, so the wait after it returns at once.
    delete thread;
    observed.deleted.get_future().wait();
}

// AfxEndThread does not return, so no return statement follows, and its argument becomes the exit
// code.
UINT EndWithCode(LPVOID param) {
    static_cast<std::atomic<bool>*>(param)->store(true);
    AfxEndThread(17);
}

TEST_F(CWinThreadTest, AFunctionThreadEndsThroughAfxEndThread) {
    std::atomic<bool> ran{false};
    CWinThread* thread = AfxBeginThread(EndWithCode, &ran, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    // Also keeps ran, a local that the worker writes to, alive long enough.
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread->m_hThread, &code);
    EXPECT_EQ(code, 17u);
    EXPECT_TRUE(ran.load());
    delete thread;
}

constexpr int kMainTemplate = 4300;

// The caller starts the result at 0, and a button id is never 0, so any other value means that the
// box was answered.
UINT ShowBox(LPVOID param) {
    auto* done = static_cast<std::atomic<int>*>(param);
    done->store(AfxMessageBox("No reply from controller!", MB_OK | MB_ICONERROR));
    return 0;
}

TEST_F(CWinThreadTest, AWorkersMessageBoxIsOwnedByTheMainWindow) {
    win32::DialogTemplate t;
    t.id = kMainTemplate;
    t.caption = "Main";
    t.cx = 100;
    t.cy = 50;
    t.style = WS_POPUP | WS_CAPTION;
    win32::RegisterDialogTemplate(t);
    CDialog main;
    ASSERT_TRUE(main.Create(kMainTemplate));
    // Gives the worker's message box its owner, which is checked below.
    AfxGetApp()->m_pMainWnd = &main;

    std::atomic<int> result{0};
    // Prepared before the worker runs, so the answer is there when the box appears.
    win32test::AnswerMessageBox(IDOK);
    CWinThread* worker = AfxBeginThread(ShowBox, &result, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(worker, nullptr);
    worker->m_bAutoDelete = FALSE;  // joined below
    worker->ResumeThread();
    // The UI thread must keep pumping while the box is open. The blocking wait comes only after
    // the answer has arrived.
    EXPECT_TRUE(win32test::PumpUntil([&] { return result.load() != 0; }));
    EXPECT_EQ(result.load(), IDOK);
    EXPECT_EQ(WaitForSingleObject(worker->m_hThread, INFINITE), WAIT_OBJECT_0);
    delete worker;

    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.owner, main.m_hWnd);
    // The name given to theApp in TestApp.cpp.
    EXPECT_EQ(boxes[0].request.caption, "MfcTests");
    EXPECT_NE(boxes[0].request.thread, GetCurrentThreadId());
    EXPECT_TRUE(boxes[0].answered);
    // main is a local, so the application must not keep its address.
    AfxGetApp()->m_pMainWnd = nullptr;
}

}  // namespace
