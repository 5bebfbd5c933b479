// The presenter on a real X server (Xvfb, started by the test; skipped without it):
// windows appear, synthetic clicks and keys reach the controls as a user's would,
// and a message box is answered on screen.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "XClick.h"
#include "XvfbServer.h"
#include "present/Png.h"
#include "present/Presenter.h"
#include "win32/Canvas.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"
#include "TestImages.h"

namespace {

enum { kCheck = 10, kAsk = 11, kEdit = 12 };

// Ends a pump that would otherwise wait for ever when something is broken.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit, me = GetCurrentThreadId()] {
              std::unique_lock lock(mutex_);
              if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) PostThreadMessage(me, WM_QUIT, 0, 0);
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;  // guards done_
    std::condition_variable done_cv_;
    bool done_ = false;
    std::thread thread_;
};

// The user's side: a top-level window of the display that matches, once it shows.
::Window WaitForWindow(::Display* d, const std::function<bool(::Window)>& matches) {
    for (int attempt = 0; attempt < 400; ++attempt) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
        ::Window found = 0;
        for (unsigned int i = 0; i < count && !found; ++i)
            if (matches(children[i])) found = children[i];
        if (children) XFree(children);
        if (found) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));  // polls the external server
    }
    return 0;
}

std::atomic<int> g_answer{0};
std::atomic<UINT> g_menuChoice{0};
enum : UINT { kMenuFirst = 500, kMenuSecond };

INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_RBUTTONUP) {
        HMENU menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, kMenuFirst, "&Home all axes");
        AppendMenu(menu, MF_STRING, kMenuSecond, "&Stop");
        POINT p{0, 0};
        GetCursorPos(&p);
        g_menuChoice =
            static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, p.x, p.y, 0, dlg, nullptr));
        DestroyMenu(menu);
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wParam) == kAsk && HIWORD(wParam) == BN_CLICKED) {
        g_answer = MessageBox(dlg, "Connect to the controller?", "Question", MB_YESNO | MB_ICONQUESTION);
        return TRUE;
    }
    return FALSE;
}

win32::DialogItemTemplate Item(const char* cls, const char* text, int id, DWORD style, int x, int y, int cx, int cy) {
    win32::DialogItemTemplate item;
    item.className = cls;
    item.text = text;
    item.id = id;
    item.style = style | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

class X11PresenterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new present_test::XvfbServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        if (server->Name().empty()) GTEST_SKIP() << "Xvfb is not available";
        presenter = present::Presenter::Connect(server->Name());
        ASSERT_TRUE(presenter);
        user = XOpenDisplay(server->Name().c_str());
        ASSERT_TRUE(user);
        win32::DialogTemplate t;
        t.caption = "Presenter test";
        t.x = 20;
        t.y = 20;
        t.cx = 160;
        t.cy = 80;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE;
        t.items = {Item("Button", "Amplifier on", kCheck, BS_AUTOCHECKBOX, 10, 10, 80, 10),
                   Item("Button", "Ask", kAsk, BS_PUSHBUTTON, 10, 30, 50, 14),
                   Item("Edit", "", kEdit, WS_BORDER | ES_AUTOHSCROLL, 70, 30, 80, 12)};
        dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, DialogProc, 0);
        ASSERT_TRUE(dlg);
        presenter->Update();
        ASSERT_NE(presenter->DisplayWindowOf(dlg), 0u);
    }
    void TearDown() override {
        win32test::ResetThread();
        presenter.reset();
        if (user) XCloseDisplay(user);
    }

    // The centre of a control in its top-level display window's coordinates.
    POINT CentreInDisplay(int id) const {
        RECT r{};
        GetWindowRect(GetDlgItem(dlg, id), &r);
        POINT client{0, 0};
        ClientToScreen(dlg, &client);
        return POINT{(r.left + r.right) / 2 - client.x, (r.top + r.bottom) / 2 - client.y};
    }

    void SendClick(::Window window, POINT p) { present_test::SendClick(user, window, p.x, p.y); }

    // A keycode for sym; a key the keyboard lacks (a German umlaut on a US map) is
    // put on a spare keycode first.
    KeyCode CodeFor(KeySym sym) {
        if (KeyCode code = XKeysymToKeycode(user, sym)) return code;
        int min = 0, max = 0;
        XDisplayKeycodes(user, &min, &max);
        XChangeKeyboardMapping(user, max, 1, &sym, 1);
        XSync(user, False);
        return static_cast<KeyCode>(max);
    }

    void SendKey(::Window window, KeySym sym, unsigned int state = 0) {
        const KeyCode code = CodeFor(sym);
        for (int type : {KeyPress, KeyRelease}) {
            XEvent e{};
            e.xkey.type = type;
            e.xkey.display = user;
            e.xkey.window = window;
            e.xkey.keycode = code;
            e.xkey.state = state;
            e.xkey.same_screen = True;
            XSendEvent(user, window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
        }
        XFlush(user);
    }

    bool PumpUntil(const std::function<bool()>& cond) {
        Watchdog watchdog(std::chrono::seconds(20));
        return win32test::PumpUntil(cond);
    }

    static present_test::XvfbServer* server;
    std::unique_ptr<present::Presenter> presenter;
    ::Display* user = nullptr;
    HWND dlg = nullptr;
};

present_test::XvfbServer* X11PresenterTest::server = nullptr;

TEST_F(X11PresenterTest, AClickOnTheDisplayChecksTheBoxAndTheScreenShowsIt) {
    const ::Window window = presenter->DisplayWindowOf(dlg);
    SendClick(window, CentreInDisplay(kCheck));
    ASSERT_TRUE(PumpUntil([&] { return IsDlgButtonChecked(dlg, kCheck) == BST_CHECKED; }));
    ASSERT_TRUE(PumpUntil([&] {
        // The box's 13 pixels at the control's left edge show the mark.
        RECT r{};
        GetWindowRect(GetDlgItem(dlg, kCheck), &r);
        POINT c{0, 0};
        ClientToScreen(dlg, &c);
        const RECT box{r.left - c.x, r.top - c.y, r.left - c.x + 13, r.bottom - c.y};
        return win32::CountPixels(presenter->ShownPixels(dlg), box, GetSysColor(COLOR_BTNTEXT)) > 5;
    }));
    // What the X server shows is what was rendered.
    const win32::Canvas shown = presenter->ShownPixels(dlg);
    XImage* image = XGetImage(user, window, 0, 0, static_cast<unsigned>(shown.Width()),
                              static_cast<unsigned>(shown.Height()), AllPlanes, ZPixmap);
    ASSERT_TRUE(image);
    win32::Canvas screenshot(shown.Width(), shown.Height());
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            screenshot.SetPixel(x, y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    XDestroyImage(image);
    EXPECT_EQ(screenshot.Pixels(), shown.Pixels());
    EXPECT_TRUE(present::SavePng(screenshot, fenlo_test::ImagePath("present_x11_screenshot.png")));
}

TEST_F(X11PresenterTest, KeysTypeIntoTheFocusedEditIncludingUmlauts) {
    SetFocus(GetDlgItem(dlg, kEdit));
    const ::Window window = presenter->DisplayWindowOf(dlg);
    SendKey(window, XK_a);
    SendKey(window, XK_B, ShiftMask);
    SendKey(window, XK_odiaeresis);
    SendKey(window, XK_7);
    ASSERT_TRUE(PumpUntil([&] { return win32test::Text(GetDlgItem(dlg, kEdit)).size() == 4; }));
    EXPECT_EQ(win32test::Text(GetDlgItem(dlg, kEdit)),
              "aB\xF6"
              "7");
}

TEST_F(X11PresenterTest, AMessageBoxIsAnsweredOnScreen) {
    g_answer = 0;
    // The user: waits for the box to appear on the display and presses Enter on it,
    // which takes the default button.
    std::thread userThread([this] {
        ::Display* d = XOpenDisplay(server->Name().c_str());
        const ::Window box = d ? WaitForWindow(d,
                                               [d](::Window w) {
                                                   char* name = nullptr;
                                                   if (!XFetchName(d, w, &name) || !name) return false;
                                                   const bool question = std::string(name) == "Question";
                                                   XFree(name);
                                                   return question;
                                               })
                               : 0;
        if (box) {
            for (int type : {KeyPress, KeyRelease}) {
                XEvent e{};
                e.xkey.type = type;
                e.xkey.window = box;
                e.xkey.keycode = XKeysymToKeycode(d, XK_Return);
                e.xkey.same_screen = True;
                XSendEvent(d, box, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
            }
            XFlush(d);
        }
        if (d) XCloseDisplay(d);
    });
    SendClick(presenter->DisplayWindowOf(dlg), CentreInDisplay(kAsk));
    const bool answered = PumpUntil([] { return g_answer != 0; });
    userThread.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(g_answer, IDYES);
}

TEST_F(X11PresenterTest, APopUpMenuShowsAsItsOwnWindowAndAClickOnItChooses) {
    g_menuChoice = 0;
    // The user: waits for the menu (a window the window manager leaves alone) and
    // clicks its second item.
    std::thread userThread([this] {
        ::Display* d = XOpenDisplay(server->Name().c_str());
        const ::Window menu = d ? WaitForWindow(d,
                                                [d](::Window w) {
                                                    XWindowAttributes a{};
                                                    return XGetWindowAttributes(d, w, &a) && a.override_redirect &&
                                                           a.map_state == IsViewable;
                                                })
                                : 0;
        if (menu) {
            XWindowAttributes a{};
            XGetWindowAttributes(d, menu, &a);
            for (int type : {ButtonPress, ButtonRelease}) {
                XEvent e{};
                e.xbutton.type = type;
                e.xbutton.window = menu;
                e.xbutton.x = a.width / 2;
                e.xbutton.y = a.height * 3 / 4;  // the second of two items
                e.xbutton.button = Button1;
                e.xbutton.same_screen = True;
                XSendEvent(d, menu, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
            }
            XFlush(d);
        }
        if (d) XCloseDisplay(d);
    });
    const ::Window window = presenter->DisplayWindowOf(dlg);
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.window = window;
        e.xbutton.x = 5;
        e.xbutton.y = 5;
        e.xbutton.button = Button3;
        e.xbutton.same_screen = True;
        XSendEvent(user, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    XFlush(user);
    const bool chosen = PumpUntil([] { return g_menuChoice != 0; });
    userThread.join();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(g_menuChoice, kMenuSecond);
}

TEST_F(X11PresenterTest, TheDisplayWindowFollowsTitleAndVisibility) {
    const ::Window window = presenter->DisplayWindowOf(dlg);
    SetWindowText(dlg, "Velquin - COM1");
    presenter->Update();
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(user, window, &name));
    EXPECT_STREQ(name, "Velquin - COM1");
    XFree(name);
    ShowWindow(dlg, SW_HIDE);
    presenter->Update();
    EXPECT_EQ(presenter->DisplayWindowOf(dlg), 0u);
    ShowWindow(dlg, SW_SHOW);
    presenter->Update();
    EXPECT_NE(presenter->DisplayWindowOf(dlg), 0u);
}

TEST(PresenterTest, WithoutADisplayTheProgramRunsHeadless) {
    EXPECT_EQ(present::Presenter::Connect(":987654"), nullptr);
}

}  // namespace
