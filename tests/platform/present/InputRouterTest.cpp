// A user's mouse and keys on a shown window become the messages Windows posts:
// checked through the controls' reactions, headless.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "InputRouter.h"
#include "RelayedRouter.h"
#include "KeyMap.h"
#include "ShownGeometry.h"
#include "present/Renderer.h"
#include "win32/ModalExemption.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"

// Named, so that its short control ids stay apart from other files' in a unity batch.
namespace input_router_test {
namespace {

enum { kCheck = 10, kCombo = 11, kList = 12, kEdit = 13, kGroup = 14 };

class InputRouterTest : public ::testing::Test {
protected:
    // Positions and sizes in the template are dialog units, not pixels, so the tests ask the
    // windows for their rectangles instead of computing them from these numbers.
    void SetUp() override {
        router = std::make_unique<presenttest::RelayedRouter>();
        win32::DialogTemplate t;
        t.cx = 200;
        t.cy = 120;
        t.style = WS_POPUP | WS_CAPTION | DS_SETFONT | WS_VISIBLE;
        // The combo's window reaches down over the list box below it, as a template's
        // combo height includes its drop-down list; the group box frames the check box.
        t.items = {win32::ChildItem("Button", "Frame", kGroup, BS_GROUPBOX | WS_TABSTOP, 2, 2, 100, 30),
                   win32::ChildItem("Button", "Check", kCheck, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 12, 60, 10),
                   win32::ChildItem("ComboBox", "", kCombo, CBS_DROPDOWNLIST | WS_TABSTOP, 10, 40, 80, 70),
                   win32::ChildItem("ListBox", "", kList, LBS_NOTIFY | WS_BORDER | WS_TABSTOP, 10, 60, 80, 40),
                   win32::ChildItem("Edit", "", kEdit, WS_BORDER | WS_TABSTOP, 110, 10, 80, 12)};
        // There is no dialog procedure, so what the tests observe comes from the controls and the
        // default dialog handling.
        dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, nullptr, 0);
        ASSERT_TRUE(dlg);
        for (const char* s : {"COM1", "COM2", "COM3"})
            SendDlgItemMessage(dlg, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        for (const char* s : {"one", "two", "three"})
            SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    void TearDown() override {
        router.reset();
        win32test::ResetThread();
    }

    // Uses the rectangle as shown, not the window's own. The combo spans 40 to 110 units in
    // height, so the middle of its window, at 75, would lie on the list box, which spans 60 to
    // 100.
    POINT Centre(int id) const {
        const RECT r = present::ShownWindowRect(GetDlgItem(dlg, id));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The router gets the time of a press from its caller, not from a clock. A test that clicks
    // twice passes a later time for the second click, or the pair could count as a double click.
    // Pump then delivers what the router posted, so the control has reacted when Click returns.
    void Click(POINT p, std::uint64_t time_ms = 1000) {
        router->Press(dlg, p, present::MouseButton::Left, {}, time_ms);
        router->Release(dlg, p, present::MouseButton::Left, {});
        win32test::Pump();
    }
    // The combo with 62 items, "page 100" to "page 161".
    HWND LongCombo() const {
        // The three COM entries go first, so that an item's index and its text agree: item i is
        // "page " followed by 100 + i, and the last, 61, is "page 161".
        HWND combo = GetDlgItem(dlg, kCombo);
        SendMessage(combo, CB_RESETCONTENT, 0, 0);
        for (int i = 0; i < 62; ++i)
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("page " + std::to_string(100 + i)).c_str()));
        return combo;
    }
    // Takes the key as a display reports it, a key symbol with its text, and sends it down and up
    // with the same modifiers. It does not pump: the caller does, once its keys are all queued.
    void Type(unsigned long sym, const std::string& text, present::Modifiers mods = {}) {
        const present::KeyStroke key = present::MapKey(sym, text);
        router->Key(dlg, key, true, mods);
        router->Key(dlg, key, false, mods);
    }

    std::unique_ptr<presenttest::RelayedRouter> router;
    HWND dlg = nullptr;
};

// The check box lies wholly inside the group box, and the combo's window covers the upper part of
// the list box, so two windows contain the point and the hit test has to choose between them.
TEST_F(InputRouterTest, HitTestFindsTheControlUnderThePointAsItIsSeen) {
    EXPECT_EQ(present::InputRouter::HitTest(dlg, Centre(kCheck)), GetDlgItem(dlg, kCheck))
        << "not the group box around it";
    EXPECT_EQ(present::InputRouter::HitTest(dlg, Centre(kList)), GetDlgItem(dlg, kList))
        << "not the combo's tall window";
    EXPECT_EQ(present::InputRouter::HitTest(dlg, Centre(kCombo)), GetDlgItem(dlg, kCombo));
    // Off the dialog the result is null, not the dialog itself.
    EXPECT_EQ(present::InputRouter::HitTest(dlg, POINT{-100, -100}), nullptr);
}

TEST_F(InputRouterTest, AClickTogglesACheckBox) {
    Click(Centre(kCheck));
    EXPECT_EQ(IsDlgButtonChecked(dlg, kCheck), BST_CHECKED);
    // Two seconds after the first click, so this is a second single click.
    Click(Centre(kCheck), 3000);
    EXPECT_EQ(IsDlgButtonChecked(dlg, kCheck), BST_UNCHECKED);
}

TEST_F(InputRouterTest, AClickOpensTheComboAndAClickInItsListPicksAnItem) {
    HWND combo = GetDlgItem(dlg, kCombo);
    Click(Centre(kCombo));
    ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    const RECT field = present::ShownWindowRect(combo);
    const int itemHeight = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
    // Aims at the middle of the third row: below the field come one pixel of border, two whole
    // rows and half a row. With rows 13 pixels high that is 1 + 26 + 6 = 33 pixels under the
    // field.
    Click(POINT{field.left + 10, field.bottom + 1 + itemHeight * 2 + itemHeight / 2}, 3000);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(win32test::Text(combo), "COM3");
}

TEST_F(InputRouterTest, AClickElsewhereClosesAnOpenComboWithoutAChoice) {
    HWND combo = GetDlgItem(dlg, kCombo);
    // A known selection, so that the last check can tell "left as it was" from "changed by the
    // click".
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    Click(Centre(kCombo));
    Click(Centre(kEdit), 3000);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(InputRouterTest, TwoQuickClicksOnAListAreADoubleClick) {
    HWND list = GetDlgItem(dlg, kList);
    const RECT r = present::ShownWindowRect(list);
    // Four pixels below the top edge is still within the first row, item 0.
    const POINT first{r.left + 10, r.top + 4};
    Click(first, 1000);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    int doubles = 0;
    // Installed after the first click was pumped, so it sees the second and third only. The second
    // comes 200 ms after the first and makes the double click; the third comes 3800 ms later and
    // must not make another.
    win32::SetMessageFilter([&](MSG& m) {
        if (m.message == WM_LBUTTONDBLCLK) ++doubles;
        return false;
    });
    Click(first, 1200);
    Click(first, 5000);  // too late: a new single click
    // The filter holds references to this test's locals, so it is removed before they go out of
    // scope.
    win32::SetMessageFilter({});
    EXPECT_EQ(doubles, 1);
}

TEST_F(InputRouterTest, KeysReachTheFocusWithShiftAsHeldAndUmlautsAsTyped) {
    SetFocus(GetDlgItem(dlg, kEdit));
    Type(XK_h, "h");
    Type(XK_I, "I", present::Modifiers{true, false, false});
    // From here the keys carry characters that have no letter or digit key of their own; MapKey
    // hands them over as typed Windows-1252 bytes, which must reach the edit box unchanged.
    Type(XK_adiaeresis, "\xE4");
    Type(XK_degree, "\xB0");
    Type(XK_5, "5");
    win32test::Pump();
    EXPECT_EQ(win32test::Text(GetDlgItem(dlg, kEdit)),
              "hI\xE4\xB0"
              "5");
    // GetKeyState sets the top bit of its signed result while a key is down, so a held key reads
    // as negative.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "shift is up again";
}

TEST_F(InputRouterTest, TabMovesTheFocusThroughTheDialogsLoop) {
    SetFocus(GetDlgItem(dlg, kList));
    Type(XK_Tab, "\t");
    win32test::Pump();
    // The edit box follows the list box in the template and is the next control with WS_TABSTOP.
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kEdit));
}

TEST_F(InputRouterTest, ADisabledWindowTakesNoInput) {
    EnableWindow(dlg, FALSE);
    Click(Centre(kCheck));
    EXPECT_EQ(IsDlgButtonChecked(dlg, kCheck), BST_UNCHECKED);
    // As on Windows, a press on a disabled window is answered with a beep and goes no further.
    EXPECT_FALSE(win32test::Beeps().empty());
}

// The one control exempt from the modal rule takes a press while its window is held
// (and only it); the focus stays where the modal window left it.
TEST_F(InputRouterTest, AWindowHeldByAModalOneTakesPressesOnlyOnItsExemptControl) {
    SetFocus(GetDlgItem(dlg, kEdit));
    win32::SetExemptFromModal(GetDlgItem(dlg, kCheck), true);
    EnableWindow(dlg, FALSE);
    // Read after the window is disabled, because disabling may itself move the focus; the check
    // below is about the press alone.
    const HWND focus = GetFocus();
    // The count is kept so that the two clicks can be told apart: the one on the exempt control
    // must add no beep, the one on the list box must add at least one.
    const std::size_t beeps = win32test::Beeps().size();
    Click(Centre(kCheck));
    EXPECT_EQ(IsDlgButtonChecked(dlg, kCheck), BST_CHECKED);
    EXPECT_EQ(GetFocus(), focus) << "the press moved the focus";
    EXPECT_EQ(win32test::Beeps().size(), beeps);
    // The list box is enabled itself, but its window is held and it has no exemption. LB_ERR below
    // means that no item became selected.
    Click(Centre(kList));
    EXPECT_EQ(SendDlgItemMessage(dlg, kList, LB_GETCURSEL, 0, 0), LB_ERR) << "a control without the mark took it";
    EXPECT_GT(win32test::Beeps().size(), beeps);
}

// Alt as a display reports it: its own press comes before Alt counts as held, its
// release and the keys between with Alt held.
TEST_F(InputRouterTest, AltAndAltLettersAreSystemKeysAsOnWindows) {
    SetFocus(GetDlgItem(dlg, kEdit));
    std::vector<std::pair<UINT, WPARAM>> keys;
    win32::SetMessageFilter([&](MSG& m) {
        // The range from WM_KEYFIRST to WM_KEYLAST also holds the character messages made from the
        // key presses. They are left out, so the list has key presses and releases only.
        if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST && m.message != WM_CHAR && m.message != WM_SYSCHAR)
            keys.emplace_back(m.message, m.wParam);
        return false;
    });
    const present::Modifiers alt{false, false, true};
    // No modifier is passed here, yet the press must already arrive as WM_SYSKEYDOWN: the router
    // has to know Alt by its key, not by the held state.
    router->Key(dlg, present::MapKey(XK_Alt_L, ""), true, {});
    router->Key(dlg, present::MapKey(XK_s, "s"), true, alt);
    router->Key(dlg, present::MapKey(XK_s, "s"), false, alt);
    router->Key(dlg, present::MapKey(XK_Alt_L, ""), false, alt);
    win32test::Pump();
    win32::SetMessageFilter({});
    // The letter appears as 'S' although "s" was typed, since a letter's virtual key is its
    // capital.
    const std::vector<std::pair<UINT, WPARAM>> want{
        {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'S'}, {WM_SYSKEYUP, 'S'}, {WM_SYSKEYUP, VK_MENU}};
    EXPECT_EQ(keys, want);
    EXPECT_EQ(win32test::Text(GetDlgItem(dlg, kEdit)), "") << "Alt+S types nothing";
}

// Windows' hit test passes by a disabled control (its parent gets the press) and
// through plain statics and group boxes; a static with SS_NOTIFY takes it.
TEST_F(InputRouterTest, PressesGoPastDisabledAndTransparentWindowsToTheParent) {
    HWND picture =
        CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 120, 40, 30, 20, dlg, nullptr, nullptr, nullptr);
    HWND notifying = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 160, 40, 30, 20, dlg, nullptr,
                                    nullptr, nullptr);
    EnableWindow(GetDlgItem(dlg, kEdit), FALSE);
    std::vector<HWND> pressed;
    win32::SetMessageFilter([&](MSG& m) {
        if (m.message == WM_RBUTTONDOWN || m.message == WM_LBUTTONDOWN) pressed.push_back(m.hwnd);
        return false;
    });
    // Takes the whole window rectangle; unlike Centre it needs no id, which the two statics
    // created here do not have.
    auto centre = [](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    for (HWND on : {GetDlgItem(dlg, kEdit), picture, GetDlgItem(dlg, kGroup), notifying}) {
        // The middle of the group box, at 52 by 17 units, lies on the check box, which spans 10 to
        // 70 by 12 to 22. The press is moved 40 pixels to the right, where only the frame is under
        // it.
        router->Press(dlg, on == GetDlgItem(dlg, kGroup) ? POINT{centre(on).x + 40, centre(on).y} : centre(on),
                      present::MouseButton::Right, {}, 1000);
        router->Release(dlg, centre(on), present::MouseButton::Right, {});
    }
    win32test::Pump();
    win32::SetMessageFilter({});
    // In the order pressed: the disabled edit box, the plain static and the group box leave the
    // press to the dialog, and the SS_NOTIFY static takes its own.
    EXPECT_EQ(pressed, (std::vector<HWND>{dlg, dlg, dlg, notifying}));
}

TEST(DroppedListPlacement, BelowAboveOrCutToTheRoomierSide) {
    struct Case {
        const char* name;
        RECT field;
        int height;
        RECT want;
    } cases[] = {
        {"fits below", {10, 100, 110, 120}, 102, {10, 120, 110, 222}},
        {"flips above", {10, 400, 110, 420}, 102, {10, 298, 110, 400}},
        {"cut below", {10, 150, 110, 170}, 602, {10, 170, 110, 472}},
        {"cut above", {10, 350, 110, 370}, 602, {10, 8, 110, 350}},
        {"kept on screen", {450, 100, 550, 120}, 102, {400, 120, 500, 222}},
    };
    // The room is 480 high, and the heights in the table are rows of 10 pixels plus 2 for the
    // border: 102 is ten rows, 602 is sixty.
    const RECT room{0, 0, 500, 480};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A list that fits neither way goes to the roomier side, cut to whole rows. "Cut below"
        // has 480 - 170 = 310 pixels under the field and 150 above: 308 inside the border hold 30
        // rows, so the list is 302 high and ends at 472. "Cut above" has 350 above and 110 below:
        // 34 rows make 342, so it starts at 8. "Kept on screen" would reach 550 across a room of
        // 500 and moves left to 400.
        const RECT got = present::PlaceDroppedList(c.field, SIZE{100, c.height}, 10, room);
        EXPECT_EQ(got.left, c.want.left);
        EXPECT_EQ(got.top, c.want.top);
        EXPECT_EQ(got.right, c.want.right);
        EXPECT_EQ(got.bottom, c.want.bottom);
    }
}

// A long list near the window's bottom edge stays inside what the window shows,
// with a scroll bar; the wheel and the bar's arrow scroll it, and a click picks the
// item it shows.
TEST_F(InputRouterTest, ALongDroppedListStaysInTheWindowAndScrolls) {
    HWND combo = LongCombo();
    Click(Centre(kCombo));
    // Read after the click, since the geometry is that of the open list.
    const present::DroppedList list = present::ShownDroppedList(combo);
    const RECT window = present::DisplayedArea(dlg);
    ASSERT_FALSE(IsRectEmpty(&list.rect));
    EXPECT_GE(list.rect.top, window.top);
    EXPECT_LE(list.rect.bottom, window.bottom);
    // Fewer rows than the 62 items, which is what makes the scroll bar necessary.
    ASSERT_LT(list.rows, 62);
    ASSERT_FALSE(IsRectEmpty(&list.bar));
    // A negative delta turns the wheel towards the user. One notch scrolls three rows, so the
    // first row shown goes from 0 to 3, without a pump.
    router->Wheel(dlg, POINT{list.rect.left + 5, list.rect.top + 5}, -present::kWheelDelta, {});
    EXPECT_EQ(present::ShownDroppedList(combo).top, 3);
    // Two pixels above the bar's lower end is its down arrow, which scrolls by one row, from 3 to
    // 4.
    router->Press(dlg, POINT{(list.bar.left + list.bar.right) / 2, list.bar.bottom - 2}, present::MouseButton::Left, {},
                  5000);
    router->Release(dlg, POINT{(list.bar.left + list.bar.right) / 2, list.bar.bottom - 2}, present::MouseButton::Left,
                    {});
    win32test::Pump();
    EXPECT_EQ(present::ShownDroppedList(combo).top, 4);
    ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) << "scrolling keeps the list open";
    // Thirty notches ask for 90 rows, more than the list has, so the scrolling must stop at its
    // end.
    for (int i = 0; i < 30; ++i)
        router->Wheel(dlg, POINT{list.rect.left + 5, list.rect.top + 5}, -present::kWheelDelta, {});
    const present::DroppedList end = present::ShownDroppedList(combo);
    EXPECT_EQ(end.top, 62 - end.rows) << "the last page shows at most";
    // Half a row above the lower border is the last row shown, which after the scrolling is item
    // 61. The rectangle is taken from the geometry read after it.
    Click(POINT{end.rect.left + 5, end.rect.bottom - 1 - end.itemHeight / 2}, 9000);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 61);
    EXPECT_EQ(win32test::Text(combo), "page 161");
}

// The arrow keys move the selection of an open list past what it shows: the list
// scrolls with it.
TEST_F(InputRouterTest, KeysKeepTheSelectionOfAnOpenListInSight) {
    HWND combo = LongCombo();
    // Starting from item 0 makes the final selection equal to the number of Down keys.
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    Click(Centre(kCombo));
    present::RenderWindow(dlg);  // the display shows the list
    const int rows = present::ShownDroppedList(combo).rows;
    // The list shows items 0 to rows - 1 at first, so rows + 2 steps end three items below the
    // last one in sight. With 10 rows that is item 12, and the list has to scroll by at least 3.
    for (int i = 0; i < rows + 2; ++i) Type(XK_Down, "");
    win32test::Pump();
    const present::DroppedList after = present::ShownDroppedList(combo);
    const int selected = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(selected, rows + 2);
    EXPECT_GE(selected, after.top);
    EXPECT_LT(selected, after.top + after.rows);
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
}

TEST(KeyMapTest, KeysMapToVirtualKeysOrTypedCharacters) {
    // Letters, digits and named keys give a virtual key and no character. A character without such
    // a key gives kVkProcessKey and its Windows-1252 byte: the euro sign's E2 82 AC becomes 80.
    // Where neither exists, both are 0. XK_ISO_Left_Tab is what X reports for Tab with shift held,
    // so it has to map to plain VK_TAB.
    struct Case {
        unsigned long sym;
        const char* text;
        UINT vk;
        char typed;
    } cases[] = {
        {XK_a, "a", 'A', 0},
        {XK_Z, "Z", 'Z', 0},
        {XK_7, "7", '7', 0},
        {XK_F5, "", VK_F5, 0},
        {XK_Return, "\r", VK_RETURN, 0},
        {XK_Escape, "\x1b", VK_ESCAPE, 0},
        {XK_ISO_Left_Tab, "", VK_TAB, 0},
        {XK_KP_3, "3", VK_NUMPAD3, 0},
        {XK_Alt_L, "", VK_MENU, 0},
        {XK_odiaeresis, "\xF6", present::kVkProcessKey, '\xF6'},
        {XK_mu, "\xB5", present::kVkProcessKey, '\xB5'},
        {XK_period, ".", present::kVkProcessKey, '.'},
        // Under a UTF-8 locale the display reports the same keys in UTF-8.
        {XK_odiaeresis, "\xC3\xB6", present::kVkProcessKey, '\xF6'},
        {XK_ssharp, "\xC3\x9F", present::kVkProcessKey, '\xDF'},
        {XK_EuroSign, "\xE2\x82\xAC", present::kVkProcessKey, '\x80'},
        {0x1000394, "\xCE\x94", 0, 0},  // a Greek capital delta: not in the programs' code page
        {XK_Hyper_L, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sym);
        const present::KeyStroke k = present::MapKey(c.sym, c.text);
        EXPECT_EQ(k.vk, c.vk);
        EXPECT_EQ(k.typed, c.typed);
    }
}

}  // namespace
}  // namespace input_router_test
