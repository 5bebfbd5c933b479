// Two clicks on "> Absolute", then Esc, which the system posts just as the window
// thread's wait for the first click's move ends. The wait had kept the second click;
// it must go back ahead of the Esc, so that its move is out before the STOP (and
// stopped by it) or dropped by it, never after it.
#include "velquin/support/OperationFixture.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/LinkWait.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "win32/Paint.h"
#include "win32/TestDriver.h"
#include "win32/UserInput.h"
#include "win32/Window.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

namespace operation_test {
namespace {

class EscAsAWaitEnds : public OperationFixture {
protected:
    void TearDown() override {
        CControllerLink::SetCallHook(nullptr);
        SetWaitEndHook(nullptr);
        if (s_painter) DestroyWindow(s_painter);
        s_painter = nullptr;
        s_controller = nullptr;
        OperationFixture::TearDown();
    }

    // A window of the test's own whose painting, which a wait handles only once the
    // posted messages are taken, frees the line the first move's call hangs on.
    static HWND MakePainter() {
        WNDCLASS wc{};
        wc.lpfnWndProc = PainterProc;
        wc.lpszClassName = "EscAsAWaitEndsPainter";
        RegisterClass(&wc);
        return CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
    }
    static LRESULT CALLBACK PainterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
        PAINTSTRUCT paint{};
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        if (fenlo::sim::Controller* controller = s_controller.load()) controller->SetHung(false);
        return 0;
    }

    // As the first click's move call starts on the window thread: the line hangs, so
    // the window thread waits, keeping the second click.
    static void AtEachCall() {
        if (!OnWindowThread() || s_armed.exchange(false) == false) return;
        s_controller.load()->SetHung(true);
        InvalidateRect(s_painter, nullptr, FALSE);
        SetWaitEndHook(&AsTheWaitEnds);
    }
    static void AsTheWaitEnds() {
        SetWaitEndHook(nullptr);
        win32::ReportHotKey(VK_ESCAPE, 0);
    }

    inline static std::atomic<bool> s_armed{false};
    inline static std::atomic<fenlo::sim::Controller*> s_controller{nullptr};
    inline static HWND s_painter = nullptr;
};

TEST_F(EscAsAWaitEnds, TheClickBeforeItMovesBeforeTheStop) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndShowManualMove());
    CheckAxes(0b0001);
    win32test::TypeText(PageControl(ManualMovePage, kTargetIds[0]), "5");
    s_controller = controller.get();
    s_painter = MakePainter();
    controller->ClearMoveLog();
    s_armed = true;
    CControllerLink::SetCallHook(&AtEachCall);
    const HWND absolute = PageControl(ManualMovePage, IDC_MM_ABSOLUTE);
    for (int click = 0; click < 2; ++click) {
        PostMessage(absolute, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PostMessage(absolute, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    win32test::Pump();
    Clock.SetAutoAdvance(true);
    AwaitWorker();
    win32test::Pump();
    Clock.SetAutoAdvance(false);

    ASSERT_FALSE(s_armed.load()) << "the first move made no call on the window thread";
    const std::vector<fenlo::sim::MotionRecord> log = controller->MotionLog();
    const auto isStop = [](const fenlo::sim::MotionRecord& r) { return r.kind == fenlo::sim::MotionKind::Stop; };
    const auto stop = std::find_if(log.begin(), log.end(), isStop);
    ASSERT_NE(stop, log.end()) << "Esc did not stop the axes";
    // The second click's move goes out before the stop, or is dropped when the Esc is
    // taken while its call waits to be sent; which, depends on the threads' pace.
    EXPECT_GE(std::count_if(log.begin(), stop, std::not_fn(isStop)), 1) << "the first click moves before the stop";
    for (auto r = stop; r != log.end(); ++r)
        EXPECT_TRUE(isStop(*r)) << "a move started after the stop (axes " << r->mask << ")";
}

}  // namespace
}  // namespace operation_test
