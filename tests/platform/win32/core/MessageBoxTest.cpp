/*
 * Checks message boxes and modal dialogs: which button answers, what is logged, and that the
 * owner's thread goes on serving messages sent by other threads while it is blocked. Answers are
 * queued before the modal call. Where a worker is involved, the box or dialog stays up until the
 * worker sets a flag and wakes the waiting thread.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "TestWindow.h"

namespace {

using namespace coretest;
using MessageBoxes = CoreTest;

// With no script the default button answers. MB_DEFBUTTON3 on a box with a single button falls
// back to the first, so the result is IDOK.
TEST_F(MessageBoxes, ScriptedAnswersAndUnansweredDefaults) {
    const struct {
        const char* name;
        UINT type;
        int scripted;  // 0: none
        int result;
    } cases[] = {
        {"scripted", MB_YESNO | MB_ICONWARNING, IDYES, IDYES},
        {"default: second button", MB_YESNO | MB_DEFBUTTON2, 0, IDNO},
        {"default: first button", MB_OKCANCEL | MB_ICONINFORMATION, 0, IDOK},
        {"default out of range", MB_OK | MB_DEFBUTTON3, 0, IDOK},
    };
    const HWND owner = MakeWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        win32test::ResetModals();
        if (c.scripted) win32test::AnswerMessageBox(c.scripted);
        EXPECT_EQ(MessageBox(owner, "Text", "Caption", c.type), c.result);
        const auto log = win32test::MessageBoxes();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].request.text, "Text");
        EXPECT_EQ(log[0].request.caption, "Caption");
        EXPECT_EQ(log[0].request.type, c.type);
        EXPECT_EQ(log[0].request.owner, owner);
        EXPECT_EQ(log[0].request.thread, GetCurrentThreadId());
        EXPECT_EQ(log[0].answered, c.scripted != 0);
        // The owner is disabled while its box is up and has to be enabled again afterwards.
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

// The owner sits in a message box while a worker writes into its window and reads
// a check state by SendMessage: the box's loop serves it.
TEST_F(MessageBoxes, TheOwnerServesAWorkerWhileTheBoxIsOpen) {
    const HWND main = MakeWindow();
    const HWND field = MakeWindow(main, 1);
    SendMessage(field, kSetCheck, 0, 1);
    std::atomic<bool> done{false};
    LRESULT check = 0;
    // The box is answered only once the worker is done, so both of its calls must be served by the
    // box's own loop. If they weren't, neither side could go on.
    win32test::AnswerMessageBoxWhen(IDOK, [&] { return done.load(); });
    std::thread worker([&] {
        SetWindowText(field, "from the worker");
        check = SendMessage(field, kGetCheck, 0, 0);
        done = true;
        // The flag alone wakes nobody; the waiting thread has to be roused to test its condition
        // again.
        win32::WakeWaiters();
    });
    EXPECT_EQ(MessageBox(main, "Busy", "Wait", MB_OK), IDOK);
    worker.join();
    EXPECT_EQ(win32test::Text(field), "from the worker");
    EXPECT_EQ(check, 1);
}

// The answer is queued on the main thread and used by the worker's box: scripts are not tied to a
// thread.
TEST_F(MessageBoxes, AWorkerThreadsBoxIsRecordedWithItsThread) {
    const HWND main = MakeWindow();
    DWORD workerId = 0;
    win32test::AnswerMessageBox(IDRETRY);
    int result = 0;
    std::thread worker([&] {
        workerId = GetCurrentThreadId();
        result = MessageBox(main, "No reply from controller!", "Communication Error", MB_RETRYCANCEL | MB_ICONERROR);
    });
    worker.join();
    EXPECT_EQ(result, IDRETRY);
    const auto log = win32test::MessageBoxes();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].request.thread, workerId);
    EXPECT_TRUE(IsWindowEnabled(main));  // another thread's owner is left alone
}

// Returns TRUE only for WM_INITDIALOG, which leaves the first focus to the dialog manager.
INT_PTR CALLBACK PlainDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) EndDialog(dlg, IDCANCEL);
    return msg == WM_INITDIALOG;
}

// Likewise while the owner runs a modal dialog.
TEST_F(MessageBoxes, AModalDialogServesAWorkerUntilItsScriptEnds) {
    win32::DialogTemplate t;
    t.id = 200;
    t.cx = 50;
    t.cy = 20;
    t.style = WS_POPUP;
    win32::RegisterDialogTemplate(t);
    const HWND main = MakeWindow();
    const HWND field = MakeWindow(main, 1);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i) SendMessage(field, kSetCheck, 0, i);
        done = true;
        win32::WakeWaiters();
    });
    // The script does nothing to the dialog; the condition holds the dialog open until all twenty
    // sends have been served. It then ends with IDCANCEL.
    win32test::RunDialog([](HWND) {}, [&] { return done.load(); });
    EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(200), main, PlainDialogProc), IDCANCEL);
    worker.join();
    // The sends are served one after another, so the last value, 19, remains.
    EXPECT_EQ(SendMessage(field, kGetCheck, 0, 0), 19);
}

}  // namespace
