/*
 * Runs a small form through its modal and modeless lives and compares the events it records with
 * the expected order. In the modal tests a script is queued first, then Show blocks while the
 * script works the controls, and the event list is examined once Show returns. The modeless test
 * drives loading, showing, refusing and unloading directly. Further tests cover the draining of
 * the message queue by DoEvents and the way fonts survive from one load to the next.
 */
#include "forms/Form.h"

#include <gtest/gtest.h>

#include "forms/Controls.h"
#include "forms/DoEvents.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"

namespace {

// A form that records its events and can refuse to unload.
class RecordingForm : public forms::Form {
public:
    // The extra true makes OK the default button, the one Enter presses.
    RecordingForm()
        : Form("Recorder", 200, 80),
          label(AddLabel("Before load", 5, 5, 190, 20)),
          ok(AddButton("OK", 40, 50, 50, 14, true)),
          other(AddButton("Other", 100, 50, 50, 14)) {}

    forms::Label& label;
    forms::CommandButton& ok;
    forms::CommandButton& other;
    std::vector<std::string> events;
    bool refuseUnload = false;

protected:
    void Form_Load() override { events.push_back("Load"); }
    void Form_Activate() override { events.push_back("Activate"); }
    // The mode is recorded as its number: in these tests 0 follows a close of the window and 1 a
    // call to Unload. The event is logged even when the unload is then refused.
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override {
        events.push_back("QueryUnload " + std::to_string(static_cast<int>(mode)));
        cancel = refuseUnload;
    }
    void Form_Unload() override { events.push_back("Unload"); }
    // The click is recorded before Unload runs, so "Click OK" comes ahead of the "QueryUnload 1"
    // it causes.
    void OnClick(forms::CommandButton& button) override {
        events.push_back("Click " + button.Caption());
        if (&button == &ok) Unload();
    }
};

class FormTest : public ::testing::Test {
protected:
    // Runs after the test body's own form has been destroyed, so no form outlives the thread
    // reset.
    ~FormTest() override {
        win32test::ResetModals();
        win32test::ResetThread();
    }
    // Works on its own copy, leaving the recorded list whole. Activation is filtered out so that
    // the order comparisons do not depend on when or how often it arrives.
    static std::vector<std::string> Without(std::vector<std::string> events, const std::string& skipped) {
        std::erase(events, skipped);
        return events;
    }
};

TEST_F(FormTest, ModalShowRunsTheEventsAndReturnsWhenUnloaded) {
    RecordingForm form;
    std::string textSeen;
    // Has to be queued before Show, which does not return until the form is unloaded. The label is
    // read before the clicks because OK takes the window away.
    win32test::RunDialog([&](HWND dlg) {
        textSeen = win32test::Text(win32test::Control(dlg, form.label.Id()));
        win32test::Click(win32test::Control(dlg, form.other.Id()));
        win32test::Click(win32test::Control(dlg, form.ok.Id()));
    });
    form.Show(forms::ShowMode::Modal);
    EXPECT_EQ(textSeen, "Before load");
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(Without(form.events, "Activate"),
              (std::vector<std::string>{"Load", "Click Other", "Click OK", "QueryUnload 1", "Unload"}));
    EXPECT_NE(std::find(form.events.begin(), form.events.end(), "Activate"), form.events.end());
    ASSERT_EQ(win32test::Dialogs().size(), 1u);
    EXPECT_EQ(win32test::Dialogs()[0].request.caption, "Recorder");
}

TEST_F(FormTest, UnansweredModalFormIsClosedAsByItsCloseBox) {
    RecordingForm form;
    form.refuseUnload = true;  // a forced close still unloads
    // No script is queued here, so the form is closed for it: the query arrives with mode 0, and
    // "Unload" follows although cancel was set.
    form.Show(forms::ShowMode::Modal);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(Without(form.events, "Activate"), (std::vector<std::string>{"Load", "QueryUnload 0", "Unload"}));
}

TEST_F(FormTest, EnterPressesTheDefaultButton) {
    RecordingForm form;
    // The key goes to the dialog itself, not to a button, so the click on OK can only come from
    // its being the default.
    win32test::RunDialog([](HWND dlg) { win32test::PressKey(dlg, VK_RETURN); });
    form.Show(forms::ShowMode::Modal);
    EXPECT_EQ(Without(form.events, "Activate"),
              (std::vector<std::string>{"Load", "Click OK", "QueryUnload 1", "Unload"}));
}

TEST_F(FormTest, ModelessLifeAndCancelledUnload) {
    RecordingForm form;
    // Load creates the windows without showing them, so the handles are valid while the form is
    // still invisible.
    form.Load();
    ASSERT_TRUE(form.Loaded());
    EXPECT_FALSE(IsWindowVisible(form.hWnd()));
    form.label.SetCaption("Changed");
    EXPECT_EQ(win32test::Text(form.label.hWnd()), "Changed");
    form.Show();
    EXPECT_TRUE(IsWindowVisible(form.hWnd()));

    form.refuseUnload = true;
    // Two refused attempts: WM_CLOSE records mode 0 and the direct call records mode 1. Neither
    // adds "Unload", and the form stays loaded.
    SendMessage(form.hWnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form.Unload());
    EXPECT_TRUE(form.Loaded());

    form.refuseUnload = false;
    // The handle is kept because the form no longer has this window after unloading, and IsWindow
    // needs the old value.
    const HWND hwnd = form.hWnd();
    form.other.Press();
    EXPECT_TRUE(form.Unload());
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(Without(form.events, "Activate"), (std::vector<std::string>{"Load", "QueryUnload 0", "QueryUnload 1",
                                                                          "Click Other", "QueryUnload 1", "Unload"}));
    form.ok.Press();  // not loaded: nothing happens
    EXPECT_EQ(form.events.back(), "Unload");
}

TEST(DoEvents, RunsWhatIsPendingAndReturns) {
    int runs = 0;
    // A lambda converts to a window procedure only if it captures nothing, so the local count is
    // reached through a static pointer.
    static int* counter = nullptr;
    counter = &runs;
    WNDCLASS wc{};
    wc.lpszClassName = "DoEventsProbe";
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg == WM_USER) ++*counter;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    };
    RegisterClass(&wc);
    const HWND hwnd = CreateWindow("DoEventsProbe", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Posted, not sent: SendMessage would run the procedure at once and leave nothing for DoEvents
    // to do.
    PostMessage(hwnd, WM_USER, 0, 0);
    PostMessage(hwnd, WM_USER, 0, 0);
    forms::DoEvents();
    EXPECT_EQ(runs, 2);
    // With nothing left in the queue the call must return without waiting, and the count stays at
    // 2.
    forms::DoEvents();
    EXPECT_EQ(runs, 2);
    DestroyWindow(hwnd);
}

}  // namespace

namespace {

// The GDI font a window uses now.
LOGFONT WindowFont(HWND window) {
    // Starts zeroed, so a window that reports no font gives an empty face name and a height of 0.
    LOGFONT log{};
    GetObject(reinterpret_cast<HGDIOBJ>(SendMessage(window, WM_GETFONT, 0, 0)), sizeof log, &log);
    return log;
}

TEST_F(FormTest, FontsSetBeforeLoadReachTheWindowsAndLaterOnesFollow) {
    RecordingForm form;
    forms::Font big{"Arial", 12, true, true, 204};
    EXPECT_TRUE(form.label.SetFont(big));
    form.Load();
    LOGFONT log = WindowFont(form.label.hWnd());
    EXPECT_STREQ(log.lfFaceName, "Arial");
    // A negative height means character height: 12 points at 96 dots per inch is 12 * 96 / 72 = 16
    // pixels.
    EXPECT_EQ(log.lfHeight, -16);
    EXPECT_EQ(log.lfWeight, FW_BOLD);
    EXPECT_TRUE(log.lfUnderline);
    EXPECT_EQ(log.lfCharSet, 204);
    EXPECT_STREQ(WindowFont(form.ok.hWnd()).lfFaceName, "MS Sans Serif") << "the template's font";

    forms::Font small = form.ok.GetFont();
    small.Size = 6;
    EXPECT_TRUE(form.ok.SetFont(small));
    // The window exists by now, so the change shows at once: 6 * 96 / 72 = 8 pixels.
    EXPECT_EQ(WindowFont(form.ok.hWnd()).lfHeight, -8);
    EXPECT_TRUE(form.SetFont(big));
    EXPECT_EQ(form.GetFont().Name, "Arial");

    // Fonts that cannot be made change nothing.
    forms::Font bad = big;
    bad.Size = 0;
    EXPECT_FALSE(form.label.SetFont(bad));
    bad = big;
    // A LOGFONT face name holds 32 characters including the terminator, so 32 letters are one too
    // many.
    bad.Name = std::string(32, 'x');
    EXPECT_FALSE(form.label.SetFont(bad));
    // After both refusals the label still reports the last font it accepted.
    EXPECT_EQ(form.label.GetFont(), big);
    form.Unload();
    // A second load gives the kept fonts to the new windows.
    form.Load();
    EXPECT_EQ(WindowFont(form.ok.hWnd()).lfHeight, -8);
    form.Unload();
}

}  // namespace
