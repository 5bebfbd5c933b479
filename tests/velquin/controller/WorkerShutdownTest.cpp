// Ending the worker thread at shut-down: the wait serves what the worker sends to
// the UI thread meanwhile, and gives up on a worker that does not end.
#include <gtest/gtest.h>

#include "mfc/Afx.h"
#include "velquin/controller/WorkerShutdown.h"
#include "win32/Clock.h"
#include "win32/TestDriver.h"

#include <memory>

namespace {

struct WorkerJob {
    HWND target = nullptr;     // a UI-thread window the worker writes to
    HANDLE release = nullptr;  // set: the worker may end
};

// Writes into a window of the UI thread (a sent message), then waits for its release.
UINT WriteThenWait(LPVOID param) {
    auto* job = static_cast<WorkerJob*>(param);
    SendMessage(job->target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("from the worker"));
    WaitForSingleObject(job->release, INFINITE);
    return 0;
}

class WorkerShutdown : public ::testing::Test {
protected:
    void SetUp() override {
        m_job.target = CreateWindowEx(0, "Static", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        m_job.release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    }
    void TearDown() override {
        CloseHandle(m_job.release);
        win32test::ResetThread();
    }
    std::unique_ptr<CWinThread> StartWorker() {
        CWinThread* thread = AfxBeginThread(WriteThenWait, &m_job, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        thread->m_bAutoDelete = FALSE;  // the joiner deletes it
        thread->ResumeThread();
        return std::unique_ptr<CWinThread>(thread);
    }

    win32::VirtualClock m_clock;
    WorkerJob m_job;
};

TEST_F(WorkerShutdown, ServesTheWorkersSentMessagesWhileWaitingForItsEnd) {
    SetEvent(m_job.release);
    std::unique_ptr<CWinThread> worker = StartWorker();
    EXPECT_TRUE(JoinWorkerThread(*worker, kWorkerEndTimeoutMs));
    EXPECT_EQ(win32test::Text(m_job.target), "from the worker");
}

TEST_F(WorkerShutdown, GivesUpOnAWorkerThatDoesNotEnd) {
    std::unique_ptr<CWinThread> worker = StartWorker();
    m_clock.SetAutoAdvance(true);
    EXPECT_FALSE(JoinWorkerThread(*worker, 200));
    m_clock.SetAutoAdvance(false);

    SetEvent(m_job.release);
    EXPECT_TRUE(JoinWorkerThread(*worker, kWorkerEndTimeoutMs));
}

}  // namespace
