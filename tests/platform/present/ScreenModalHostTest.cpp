// Modal things of a worker thread, shown on the presenter's thread: the worker
// waits for the user's answer, keeps serving its own messages meanwhile, and takes
// the default when the presenter goes away.

#include <atomic>
#include <thread>

#include "ScreenHostFixture.h"
#include "WaitNote.h"

namespace {

constexpr UINT kPing = WM_APP + 7;
constexpr LRESULT kPong = 4242;

LRESULT CALLBACK WorkerWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kPing) return kPong;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A worker thread that asks the user a question.
class Worker {
public:
    explicit Worker(bool withWindow) {
        thread_ = std::thread([this, withWindow] {
            if (withWindow) {
                window_ =
                    CreateWindowEx(0, "WorkerWindow", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
            }
            ready_ = true;
            answer_ =
                MessageBox(nullptr, "Move the stage to its limit?", "Worker question", MB_YESNO | MB_ICONQUESTION);
            if (window_) DestroyWindow(window_);
        });
    }
    ~Worker() { Join(); }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    int Answer() const { return answer_; }
    bool Ready() const { return ready_; }
    HWND Window() const { return window_; }

private:
    std::atomic<HWND> window_{nullptr};
    std::atomic<bool> ready_{false};
    std::atomic<int> answer_{0};
    std::thread thread_;
};

class ScreenModalHostTest : public presenttest::ScreenHostFixture {
protected:
    void SetUp() override {
        ScreenHostFixture::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = WorkerWindowProc;
        wc.lpszClassName = "WorkerWindow";
        RegisterClass(&wc);
    }
    void TearDown() override {
        worker_.reset();
        ScreenHostFixture::TearDown();
        UnregisterClass("WorkerWindow", nullptr);
    }

    std::unique_ptr<Worker> worker_;
};

TEST_F(ScreenModalHostTest, AWorkersMessageBoxIsShownHereAndTheWorkerGetsTheUsersAnswer) {
    bool shown = false;
    onScreen = [&] {
        HWND box = Shown("Worker question");
        if (!box || shown) return;
        shown = true;
        win32test::Click(GetDlgItem(box, IDNO));  // not the default button
    };
    Worker worker(false);
    ASSERT_TRUE(win32test::PumpUntil([&] { return worker.Answer() != 0; }));
    worker.Join();
    EXPECT_TRUE(shown);
    EXPECT_EQ(worker.Answer(), IDNO);
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].answered);
}

TEST_F(ScreenModalHostTest, TheWaitingWorkerServesMessagesSentToItsWindows) {
    LRESULT reply = 0;
    onScreen = [&] {
        HWND box = Shown("Worker question");
        if (!box || reply) return;
        // A worker that does not serve it hangs the test here, until its time-out.
        const fenlo_test::WaitNote note("the worker waiting in its box to answer a message sent to its window");
        reply = SendMessage(worker_->Window(), kPing, 0, 0);
        win32test::Click(GetDlgItem(box, IDYES));
    };
    worker_ = std::make_unique<Worker>(true);
    ASSERT_TRUE(win32test::PumpUntil([&] { return worker_->Answer() != 0; }));
    worker_->Join();
    EXPECT_EQ(reply, kPong);
    EXPECT_EQ(worker_->Answer(), IDYES);
}

TEST_F(ScreenModalHostTest, WhenThePresenterGoesAwayTheWaitingWorkerTakesTheDefault) {
    Worker worker(false);
    // The worker's request arrives; nobody here shows it before the host goes.
    MSG request{};
    while (!PeekMessage(&request, wake, presenttest::kHandOff, presenttest::kHandOff, PM_NOREMOVE)) WaitMessage();
    win32::SetModalHost(nullptr);
    host.reset();
    worker.Join();
    EXPECT_EQ(worker.Answer(), IDYES);
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].answered);
}

}  // namespace
