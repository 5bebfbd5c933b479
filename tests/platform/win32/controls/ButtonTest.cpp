/*
 * Checks button controls through the messages a program or user sends them, and through what the
 * parent records in return. Each test creates its buttons with the fixture's Create, acts on them,
 * then compares the control's own state with the recorded events. Clear drops what creation or an
 * earlier step recorded, so that the counts after it belong to the step under test.
 */
#include "ControlTestParent.h"

namespace controls_test {
namespace {

using ButtonTest = ControlTest;

// Clicks each style as often as it has expected states and wants one BN_CLICKED for each click,
// whether or not the state changed. BS_AUTO3STATE, for instance, goes checked, indeterminate,
// unchecked and notifies three times.
TEST_F(ButtonTest, ClickChangesAutoKindsThenNotifies) {
    struct Case {
        DWORD style;
        std::vector<LRESULT> checks;  // BM_GETCHECK after each click
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED}},  // the program decides
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_AUTOCHECKBOX | BS_PUSHLIKE, {BST_CHECKED, BST_UNCHECKED}},
        {BS_PUSHBUTTON, {BST_UNCHECKED}},
    };
    for (const Case& c : cases) {
        HWND button = Create(WC_BUTTON, c.style, 100);
        Clear();
        for (LRESULT expected : c.checks) {
            SendMessage(button, BM_CLICK, 0, 0);
            EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), expected) << "style " << c.style;
        }
        EXPECT_EQ(Codes(), std::vector<UINT>(c.checks.size(), BN_CLICKED)) << "style " << c.style;
        // The next case creates its button with the same id 100, so this one must go first.
        DestroyWindow(button);
    }
}

// Setting the state from the program must record no notification; only the click path sends
// BN_CLICKED.
TEST_F(ButtonTest, SetCheckDoesNotNotify) {
    HWND box = Create(WC_BUTTON, BS_AUTOCHECKBOX, 100);
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(parent, 100), BST_CHECKED);
    EXPECT_TRUE(Codes().empty());
    // A two-state box takes "indeterminate" as checked.
    SendMessage(box, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// WS_GROUP opens a group that runs to the next control with that style: a, b and c form one, other
// starts the next. Clicking c must therefore clear a and leave other checked.
TEST_F(ButtonTest, AutoRadioClickUnchecksOnlyItsGroup) {
    HWND a = Create(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 1);
    HWND b = Create(WC_BUTTON, BS_AUTORADIOBUTTON, 2);
    HWND c = Create(WC_BUTTON, BS_AUTORADIOBUTTON, 3);
    HWND other = Create(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 4);
    SendMessage(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);

    win32test::Click(c);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), BST_CHECKED);
    // One event in all: unchecking a sends nothing. The assert also guards the [0] below.
    ASSERT_EQ(EventsOf(WM_COMMAND).size(), 1u);
    EXPECT_EQ(EventsOf(WM_COMMAND)[0].id, 3);
    EXPECT_EQ(EventsOf(WM_COMMAND)[0].from, c);
}

TEST_F(ButtonTest, DisabledButtonIgnoresClicks) {
    HWND box = Create(WC_BUTTON, BS_AUTOCHECKBOX | WS_DISABLED, 100);
    SendMessage(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(Codes().empty());
}

// Key down only pushes the button; the click comes with key up.
TEST_F(ButtonTest, SpaceKeyClicks) {
    HWND box = Create(WC_BUTTON, BS_AUTOCHECKBOX, 100);
    SendMessage(box, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    SendMessage(box, WM_KEYUP, VK_SPACE, 0);
    // Compares the whole state, so the pushed bit must be gone as well as the check set.
    EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_CHECKED));
    EXPECT_EQ(Codes(), std::vector<UINT>{BN_CLICKED});
}

TEST_F(ButtonTest, ImageAnswersThePreviousOne) {
    HWND button = Create(WC_BUTTON, BS_PUSHBUTTON | BS_BITMAP, 100);
    // Plain numbers serve as handles because the test only compares what comes back; no bitmap is
    // created.
    auto first = reinterpret_cast<HANDLE>(0x1234);
    auto second = reinterpret_cast<HANDLE>(0x5678);
    // The first call answers 0, as no image was set before it.
    EXPECT_EQ(SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(first)), 0);
    EXPECT_EQ(SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second)),
              reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(SendMessage(button, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(second));
}

// The codes tell a dialog how to treat each kind; a group box answers as static text, not as a
// button.
TEST_F(ButtonTest, DialogCodes) {
    struct Case {
        DWORD style;
        LRESULT code;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : cases) {
        HWND button = Create(WC_BUTTON, c.style, 100);
        EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
        DestroyWindow(button);
    }
    // DM_SETDEFID moves the default look through BM_SETSTYLE.
    HWND button = Create(WC_BUTTON, BS_PUSHBUTTON, 100);
    // Changing the style of a living button must change its code too, not just the style it was
    // created with.
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheParentToDraw) {
    HWND button = Create(WC_BUTTON, BS_OWNERDRAW, 1030);
    // Painting comes through the message loop, so the first draw request needs a pump.
    win32test::Pump();
    ASSERT_FALSE(EventsOf(WM_DRAWITEM).empty());
    EXPECT_EQ(EventsOf(WM_DRAWITEM).back().id, 1030);
    // For WM_DRAWITEM the recorded code is compared with the item state: 0 at rest, ODS_SELECTED
    // when pushed.
    EXPECT_EQ(EventsOf(WM_DRAWITEM).back().code, 0u);
    Clear();
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    win32test::Pump();
    // Exactly one request: the state change must cause a single redraw.
    ASSERT_EQ(EventsOf(WM_DRAWITEM).size(), 1u);
    EXPECT_EQ(EventsOf(WM_DRAWITEM)[0].code, ODS_SELECTED);
}

}  // namespace
}  // namespace controls_test
