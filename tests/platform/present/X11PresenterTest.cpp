// The presenter on a real X server (Xvfb, started by the test; skipped without it):
// windows appear, synthetic clicks and keys reach the controls as a user's would,
// and a message box is answered on screen.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "WaitNote.h"
#include "XDisplayUser.h"
#include "XInput.h"
#include "XvfbServer.h"
#include "present/Png.h"
#include "present/Presenter.h"
#include "present/Renderer.h"
#include "win32/CodePage1252.h"
#include "win32/Canvas.h"
#include "win32/TaskbarList.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"
#include "TestImages.h"

// Named, so that its short control ids stay apart from other files' in a unity batch.
namespace x11_presenter_test {
namespace {

enum { kCheck = 10, kAsk = 11, kEdit = 12, kSave = 13 };

// Whether a top-level window of the display is titled title now (one look).
bool TitledNow(::Display* d, const std::string& title) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) found = present_test::TitleIs(d, children[i], title);
    if (children) XFree(children);
    return found;
}

std::atomic<int> g_answer{0};
// What the user's display showed as the dialog's thread handled its next message
// after the answer: whether the box was still on the screen.
constexpr UINT kAfterAnswer = WM_APP + 1;
::Display* g_looker = nullptr;
std::optional<bool> g_boxShownAfterAnswer;
std::atomic<UINT> g_menuChoice{0};
enum : UINT { kMenuFirst = 500, kMenuSecond, kAboutCommand = 0x0010 };
std::string g_saveFolder;              // where the Save chooser starts
std::optional<std::string> g_savedAs;  // what it answered
int g_aboutShown = 0;                  // WM_SYSCOMMAND with the About item
int g_hotKeys = 0;                     // WM_HOTKEY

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
    if (msg == WM_COMMAND && LOWORD(wParam) == kSave && HIWORD(wParam) == BN_CLICKED) {
        char file[MAX_PATH] = {};
        OPENFILENAME ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = dlg;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrInitialDir = g_saveFolder.c_str();
        g_savedAs = GetSaveFileName(&ofn) ? std::optional<std::string>(file) : std::nullopt;
        if (!g_savedAs) g_savedAs = "";
        return TRUE;
    }
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == kAboutCommand) {
        ++g_aboutShown;
        return TRUE;
    }
    if (msg == WM_HOTKEY) {
        ++g_hotKeys;
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wParam) == kAsk && HIWORD(wParam) == BN_CLICKED) {
        g_answer = MessageBox(dlg, "Connect to the controller?", "Question", MB_YESNO | MB_ICONQUESTION);
        PostMessage(dlg, kAfterAnswer, 0, 0);
        return TRUE;
    }
    if (msg == kAfterAnswer) {
        if (g_looker) g_boxShownAfterAnswer = TitledNow(g_looker, "Question");
        return TRUE;
    }
    return FALSE;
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
        t.items = {win32::ChildItem("Button", "Amplifier on", kCheck, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 10, 80, 10),
                   win32::ChildItem("Button", "Ask", kAsk, BS_PUSHBUTTON | WS_TABSTOP, 10, 30, 50, 14),
                   win32::ChildItem("Edit", "", kEdit, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 70, 30, 80, 12),
                   win32::ChildItem("Button", "Save", kSave, BS_PUSHBUTTON | WS_TABSTOP, 10, 50, 50, 14)};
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

    // A keycode for sym on display d; a key the keyboard lacks (a German umlaut on a
    // US map) is put on a spare keycode first.
    static KeyCode CodeFor(::Display* d, KeySym sym) {
        if (KeyCode code = XKeysymToKeycode(d, sym)) return code;
        int min = 0, max = 0;
        XDisplayKeycodes(d, &min, &max);
        XChangeKeyboardMapping(d, max, 1, &sym, 1);
        XSync(d, False);
        return static_cast<KeyCode>(max);
    }

    static void SendKeyOn(::Display* d, ::Window window, KeySym sym, unsigned int state = 0) {
        present_test::SendKey(d, window, CodeFor(d, sym), state);
    }

    void SendKey(::Window window, KeySym sym, unsigned int state = 0) { SendKeyOn(user, window, sym, state); }

    // The user: waits for the question's box to appear on the display and presses
    // Enter on it, which takes the default button.
    static void AnswerTheQuestionWithEnter() {
        present_test::XDisplayUser hand(server->Name());
        hand.Key(hand.WaitForTitled("Question"), "Return");
    }

    // The part of a full render that the display window shows: what the screen
    // must show when nothing is stale.
    win32::Canvas Expected() const {
        const win32::Canvas full = present::RenderWindow(dlg);
        RECT window{};
        GetWindowRect(dlg, &window);
        POINT client{0, 0};
        ClientToScreen(dlg, &client);
        const win32::Canvas shown = presenter->ShownPixels(dlg);
        win32::Canvas part(shown.Width(), shown.Height());
        for (int y = 0; y < part.Height(); ++y)
            for (int x = 0; x < part.Width(); ++x)
                part.SetPixel(x, y, full.Pixel(x + client.x - window.left, y + client.y - window.top));
        return part;
    }

    // Pumps until the presenter has drawn everything that changed.
    void Settle() {
        ASSERT_TRUE(
            PumpUntil("the presenter to draw what changed", [] { return HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0; }));
    }

    // Serves the dialog's thread until cond holds (what: a note of it); true then. A
    // program that never gets there hangs the test until its time-out.
    static bool PumpUntil(const std::string& what, const std::function<bool()>& cond) {
        const fenlo_test::WaitNote note(what);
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
    ASSERT_TRUE(
        PumpUntil("the click to check the box", [&] { return IsDlgButtonChecked(dlg, kCheck) == BST_CHECKED; }));
    ASSERT_TRUE(PumpUntil("the screen to show the mark", [&] {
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
    ASSERT_TRUE(
        PumpUntil("the four keys in the field", [&] { return win32test::Text(GetDlgItem(dlg, kEdit)).size() == 4; }));
    EXPECT_EQ(win32test::Text(GetDlgItem(dlg, kEdit)),
              "aB\xF6"
              "7");
}

// A flashed caption is the urgency hint that window managers and taskbars show;
// activation ends it.
TEST_F(X11PresenterTest, AFlashedWindowAsksForAttention) {
    const ::Window window = presenter->DisplayWindowOf(dlg);
    auto urgent = [&] {
        XSync(user, False);
        XWMHints* hints = XGetWMHints(user, window);
        const bool set = hints && (hints->flags & XUrgencyHint);
        if (hints) XFree(hints);
        return set;
    };
    EXPECT_FALSE(urgent());
    FlashWindow(dlg, TRUE);
    win32test::Pump();
    EXPECT_TRUE(urgent());
    SetActiveWindow(nullptr);
    SetActiveWindow(dlg);
    win32test::Pump();
    EXPECT_FALSE(urgent());
}

TEST_F(X11PresenterTest, AMessageBoxIsAnsweredOnScreen) {
    g_answer = 0;
    std::thread userThread(&X11PresenterTest::AnswerTheQuestionWithEnter);
    SendClick(presenter->DisplayWindowOf(dlg), CentreInDisplay(kAsk));
    const bool answered = PumpUntil("the box's answer", [] { return g_answer != 0; });
    userThread.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(g_answer, IDYES);
}

// The answered box has left the screen when the thread handles its next message, as
// on Windows. Left on show until the queue ran dry, a box that had closed took the
// Enter a person gave the next box of the same title, which then stayed.
TEST_F(X11PresenterTest, AnAnsweredBoxHasLeftTheScreenBeforeTheNextMessage) {
    g_answer = 0;
    g_boxShownAfterAnswer.reset();
    g_looker = user;
    std::thread userThread(&X11PresenterTest::AnswerTheQuestionWithEnter);
    SendClick(presenter->DisplayWindowOf(dlg), CentreInDisplay(kAsk));
    const bool looked = PumpUntil("the look after the answer", [] { return g_boxShownAfterAnswer.has_value(); });
    userThread.join();
    g_looker = nullptr;
    ASSERT_TRUE(looked);
    EXPECT_EQ(g_answer, IDYES);
    EXPECT_FALSE(*g_boxShownAfterAnswer) << "the answered box was still on the screen";
}

// Where a top-level display window stands on the screen: its centre.
POINT CentreOnScreen(::Display* d, ::Window window) {
    XWindowAttributes a{};
    XGetWindowAttributes(d, window, &a);
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return POINT{x + a.width / 2, y + a.height / 2};
}

// As on the desktop, a box opens centred on its owner, not at the screen's centre.
TEST_F(X11PresenterTest, AMessageBoxOpensCentredOnItsOwner) {
    g_answer = 0;
    std::optional<POINT> boxCentre;
    std::thread userThread([&boxCentre] {
        present_test::XDisplayUser hand(server->Name());
        const ::Window box = hand.WaitForTitled("Question");
        if (::Display* d = XOpenDisplay(server->Name().c_str())) {
            boxCentre = CentreOnScreen(d, box);
            XCloseDisplay(d);
        }
        hand.Key(box, "Return");
    });
    SendClick(presenter->DisplayWindowOf(dlg), CentreInDisplay(kAsk));
    const bool answered = PumpUntil("the box's answer", [] { return g_answer != 0; });
    userThread.join();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(boxCentre);
    const POINT owner = CentreOnScreen(user, presenter->DisplayWindowOf(dlg));
    EXPECT_NEAR(boxCentre->x, owner.x, 4);
    EXPECT_NEAR(boxCentre->y, owner.y, 4);
}

TEST_F(X11PresenterTest, APopUpMenuShowsAsItsOwnWindowAndAClickOnItChooses) {
    g_menuChoice = 0;
    // The user: waits for the menu (a window the window manager leaves alone) and
    // clicks its second item.
    std::thread userThread([] {
        present_test::XDisplayUser hand(server->Name());
        RECT at{};
        const ::Window menu = hand.WaitForPopup(&at);
        // The second of two items.
        hand.Click(menu, POINT{(at.right - at.left) / 2, (at.bottom - at.top) * 3 / 4});
    });
    const ::Window window = presenter->DisplayWindowOf(dlg);
    present_test::SendClick(user, window, 5, 5, 0, Button3);
    const bool chosen = PumpUntil("the menu's choice", [] { return g_menuChoice != 0; });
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

TEST_F(X11PresenterTest, ATaskbarProgressStandsBeforeTheTitleWhileItIsSet) {
    const ::Window window = presenter->DisplayWindowOf(dlg);
    const auto shownTitle = [&] {
        presenter->Update();
        char* name = nullptr;
        std::string title;
        if (XFetchName(user, window, &name) && name) title = name;
        if (name) XFree(name);
        return title;
    };
    void* made = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &made), S_OK);
    auto* list = static_cast<ITaskbarList3*>(made);
    ASSERT_EQ(list->SetProgressValue(dlg, 37, 100), S_OK);
    EXPECT_EQ(shownTitle(), "37% - Presenter test");
    ASSERT_EQ(list->SetProgressValue(dlg, 2, 3), S_OK);
    EXPECT_EQ(shownTitle(), "66% - Presenter test");
    char text[64] = {};
    GetWindowText(dlg, text, sizeof text);
    EXPECT_STREQ(text, "Presenter test") << "the window's own text stays";
    ASSERT_EQ(list->SetProgressState(dlg, TBPF_NOPROGRESS), S_OK);
    EXPECT_EQ(shownTitle(), "Presenter test");
    list->Release();
}

// A program whose key handling moves the focus to its own field for every key that
// is not its own (as a main window forwarding keys to its page): the file chooser's
// keys must still all reach the chooser's name field.
TEST_F(X11PresenterTest, AWholeFileNameTypedIntoTheChooserIsTheAnswer) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("present_save_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    g_saveFolder = folder.string();
    g_savedAs.reset();
    const win32::MessageFilter previous = win32::SetMessageFilter([this](MSG& m) {
        if (m.message == WM_KEYDOWN && GetAncestor(m.hwnd, GA_ROOT) != dlg) SetFocus(GetDlgItem(dlg, kEdit));
        return false;
    });
    std::thread userThread([] {
        present_test::XDisplayUser hand(server->Name());
        const ::Window chooser = hand.WaitForTitled("Save As");
        hand.Type(chooser, "my-setup.ini");
        hand.Key(chooser, "Return");
    });
    SendClick(presenter->DisplayWindowOf(dlg), CentreInDisplay(kSave));
    const bool answered = PumpUntil("the chooser's answer", [] { return g_savedAs.has_value(); });
    userThread.join();
    win32::SetMessageFilter(previous);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(answered);
    EXPECT_EQ(*g_savedAs, (folder / "my-setup.ini").string());
    EXPECT_EQ(win32test::Text(GetDlgItem(dlg, kEdit)), "");
}

// Nothing is drawn while nothing changes; a changed field is drawn and sent alone,
// and what the screen shows is what a full render shows.
TEST_F(X11PresenterTest, OnlyWhatChangedIsDrawnAndTheScreenStaysExact) {
    Settle();
    const present::Presenter::FrameStats before = presenter->Stats();
    win32test::Pump();
    EXPECT_EQ(presenter->Stats().frames, before.frames) << "drawn while nothing changed";

    SetDlgItemText(dlg, kEdit, "1250.125");
    Settle();
    const present::Presenter::FrameStats after = presenter->Stats();
    RECT edit{};
    GetWindowRect(GetDlgItem(dlg, kEdit), &edit);
    POINT client{0, 0};
    ClientToScreen(dlg, &client);
    OffsetRect(&edit, -client.x, -client.y);
    RECT outside{};
    SubtractRect(&outside, &after.lastSent, &edit);
    EXPECT_TRUE(EqualRect(&outside, &after.lastSent) == FALSE && IntersectRect(&outside, &after.lastSent, &edit))
        << "sent " << after.lastSent.left << "," << after.lastSent.top << " " << after.lastSent.right << ","
        << after.lastSent.bottom;
    const std::uint64_t editArea = static_cast<std::uint64_t>(edit.right - edit.left) * (edit.bottom - edit.top);
    EXPECT_LE(after.pixelsDrawn - before.pixelsDrawn, editArea);
    EXPECT_EQ(presenter->ShownPixels(dlg).Pixels(), Expected().Pixels());

    // Changes of every kind leave no stale pixel behind.
    const std::vector<std::function<void()>> changes = {
        [&] { CheckDlgButton(dlg, kCheck, BST_CHECKED); },
        [&] { ShowWindow(GetDlgItem(dlg, kAsk), SW_HIDE); },
        [&] { SetWindowPos(GetDlgItem(dlg, kCheck), nullptr, 30, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
        [&] { EnableWindow(GetDlgItem(dlg, kSave), FALSE); },
        [&] { SetFocus(GetDlgItem(dlg, kSave)); },
        [&] { ShowWindow(GetDlgItem(dlg, kAsk), SW_SHOW); },
        [&] { DestroyWindow(GetDlgItem(dlg, kCheck)); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        Settle();
        EXPECT_EQ(presenter->ShownPixels(dlg).Pixels(), Expected().Pixels()) << "after change " << i;
    }
}

TEST_F(X11PresenterTest, AltSpaceOpensTheSystemMenuAtTheTopLeftAndItsOwnItemWorks) {
    g_aboutShown = 0;
    HMENU system = GetSystemMenu(dlg, FALSE);
    AppendMenu(system, MF_SEPARATOR, 0, nullptr);
    AppendMenu(system, MF_STRING, kAboutCommand, "&About...");
    POINT corner{0, 0};
    ClientToScreen(dlg, &corner);
    std::atomic<bool> atCorner{false};
    std::thread userThread([corner, &atCorner] {
        present_test::XDisplayUser hand(server->Name());
        RECT at{};
        const ::Window menu = hand.WaitForPopup(&at);
        atCorner = at.left == corner.x && at.top == corner.y;
        hand.Click(menu, POINT{(at.right - at.left) / 2, at.bottom - at.top - 6});  // the last item
    });
    SendKey(presenter->DisplayWindowOf(dlg), XK_space, Mod1Mask);
    const bool chosen = PumpUntil("the system menu's own item", [] { return g_aboutShown != 0; });
    userThread.join();
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(atCorner);
}

TEST_F(X11PresenterTest, TheWindowManagerGetsTheTitleInUtf8AndTheIcon) {
    SendMessage(dlg, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIcon(nullptr, IDI_APPLICATION)));
    ShowWindow(dlg, SW_HIDE);  // shown anew, with the icon
    presenter->Update();
    ShowWindow(dlg, SW_SHOW);
    SetWindowText(dlg,
                  "Gr\xF6\xDF"
                  "e \x80");
    presenter->Update();
    const ::Window window = presenter->DisplayWindowOf(dlg);
    const auto property = [&](const char* name, ::Atom type, int format) {
        ::Atom actual = 0;
        int actualFormat = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned char> bytes;
        if (XGetWindowProperty(user, window, XInternAtom(user, name, False), 0, 1 << 16, False, type, &actual,
                               &actualFormat, &count, &after, &data) == Success &&
            data && actualFormat == format) {
            const std::size_t unit = format == 32 ? sizeof(long) : 1;
            bytes.assign(data, data + count * unit);
        }
        if (data) XFree(data);
        return bytes;
    };
    const std::vector<unsigned char> title = property("_NET_WM_NAME", XInternAtom(user, "UTF8_STRING", False), 8);
    EXPECT_EQ(std::string(title.begin(), title.end()), win32::Cp1252ToUtf8("Gr\xF6\xDF"
                                                                           "e \x80"));
    const std::vector<unsigned char> icon = property("_NET_WM_ICON", XA_CARDINAL, 32);
    ASSERT_GE(icon.size(), 2 * sizeof(long));
    const long* words = reinterpret_cast<const long*>(icon.data());
    EXPECT_EQ(icon.size(), (2 + words[0] * words[1]) * sizeof(long));
}

// A registered hot key (the program's Esc) becomes WM_HOTKEY; the focused field
// never sees it.
TEST_F(X11PresenterTest, AHotKeyGoesToItsWindowAndNotToTheFocusedField) {
    g_hotKeys = 0;
    ASSERT_TRUE(RegisterHotKey(dlg, 1, 0, VK_ESCAPE));
    SetFocus(GetDlgItem(dlg, kEdit));
    SendKey(presenter->DisplayWindowOf(dlg), XK_Escape);
    SendKey(presenter->DisplayWindowOf(dlg), XK_a);
    ASSERT_TRUE(PumpUntil("the key after the hot key in the field",
                          [&] { return win32test::Text(GetDlgItem(dlg, kEdit)) == "a"; }));
    EXPECT_EQ(g_hotKeys, 1);
    EXPECT_TRUE(IsWindow(dlg));
    UnregisterHotKey(dlg, 1);
}

TEST(PresenterTest, WithoutADisplayTheProgramRunsHeadless) {
    EXPECT_EQ(present::Presenter::Connect(":987654"), nullptr);
}

}  // namespace
}  // namespace x11_presenter_test
