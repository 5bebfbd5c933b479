// Velquin used by hand: keys as a display reports them and presses where the pointer
// is, through the presenter's input layer (without a display), on the pages whose
// use went wrong that way: the Alt keys, the joystick's arrows, the menus over
// greyed fields, an edit enabled at run time, a long drop-down list.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "velquin/page/TreeSlots.h"
#include "ShownGeometry.h"
#include "present/Renderer.h"
#include "velquin/app/PageObjects.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/operation/manualmove/CursorJoystick.h"
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/auxio/AuxIoPageIds.h"
#include "velquin/setup/ets/EtsPageIds.h"
#include "velquin/setup/functionkeys/FunctionKeysPageIds.h"
#include "velquin/setup/programsettings/ProgramSettingsPageIds.h"
#include "velquin/setup/shared/ControllerMenu.h"
#include "velquin/support/EtsPagesFixture.h"
#include "velquin/support/JoystickFixture.h"
#include "velquin/support/SetupPageFixture.h"
#include "velquin/support/OperationFixture.h"
#include "velquin/support/Hands.h"
#include "win32/Canvas.h"
#include "win32/TestDriver.h"

namespace velquin_by_hand {
namespace {

// Plays a person at the program: the hands press keys, click and turn the wheel at points on a
// window, and the tests then look at the focus, the page shown, the recorded menus and dialogs,
// the settings and the simulated controller. Points are worked out from where a control or an open
// list stands on the screen, so a press can also land on a greyed control. Dialogs and popup menus
// hold up the input that opens them, so their answer is set up before that input and their record
// is read after it.
constexpr int kJumpToPage = 6;  // the function key's action type

// Connected through the Connect page, so that the tree takes clicks.
using ByHand = WithHands<setup_test::SetupPageFixture>;

// ---- The Alt keys -----------------------------------------------------------------

struct AltCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    unsigned long sym;
    const char* text;
    // The three modes expected afterwards; a key that switched a second mode as well would fail
    // too.
    int serviceMode;
    int firmwareUnlocked;
    int scopeUnlocked;
};

void ExpectModes(const AltCase& c) {
    EXPECT_EQ(ProgramSettings.ServiceMode, c.serviceMode);
    EXPECT_EQ(ControllerState.FirmwarePageUnlocked, c.firmwareUnlocked);
    EXPECT_EQ(ControllerState.ScopePageUnlocked, c.scopeUnlocked);
}

// The keys are pressed straight after the start, with no page chosen and no connection made by the
// test.
class AltKeysAfterStart : public WithHands<operation_test::OperationFixture>,
                          public ::testing::WithParamInterface<AltCase> {};

TEST_P(AltKeysAfterStart, SwitchTheirModes) {
    hands->AltKey(MainWindow(), GetParam().sym, GetParam().text);
    ExpectModes(GetParam());
}

class AltKeysOnTheTree : public ByHand, public ::testing::WithParamInterface<AltCase> {};

TEST_P(AltKeysOnTheTree, SwitchTheirModesAndLeaveTheFocus) {
    ClickTreeItem(kManualMoveSlot);
    ASSERT_EQ(ShownPage(), &ManualMovePage);
    // Makes the last check mean something: the focus must be on the tree before Alt for it to be
    // still there afterwards.
    ASSERT_EQ(GetFocus(), Tree());
    hands->AltKey(MainWindow(), GetParam().sym, GetParam().text);
    ExpectModes(GetParam());
    EXPECT_EQ(GetFocus(), Tree()) << "Alt moved the focus";
}

// Each row expects a 1 only for its own key: S for service mode, U for the firmware page, O for
// the scope page.
const AltCase kAltCases[] = {{"S", XK_s, "s", 1, 0, 0}, {"U", XK_u, "u", 0, 1, 0}, {"O", XK_o, "o", 0, 0, 1}};
std::string AltCaseName(const ::testing::TestParamInfo<AltCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(KeyTable, AltKeysAfterStart, ::testing::ValuesIn(kAltCases), AltCaseName);
INSTANTIATE_TEST_SUITE_P(KeyTable, AltKeysOnTheTree, ::testing::ValuesIn(kAltCases), AltCaseName);

TEST_F(ByHand, AltCOpensCalLearnOnTheManualMovePage) {
    ClickTreeItem(kManualMoveSlot);
    // Set up before the key, because the dialog is modal: the key press comes back only when it
    // has closed, and the Cancel sent here closes it.
    win32test::RunDialog([](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
    hands->AltKey(MainWindow(), XK_c, "c");
    const auto dialogs = win32test::Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].request.templateId, IDD_CAL_LEARN);
}

// Alt+S, then Alt+B on the Firmware Update page while the controller runs its program:
// no boot loader answers, and the user is left on the Connect page, ready to connect
// to the program again.
TEST_F(ByHand, AFailedAltBLeavesTheConnectPageReadyToConnect) {
    ClickTreeItem(kManualMoveSlot);
    hands->AltKey(MainWindow(), XK_s, "s");
    // The next step depends on this: the test reaches the Firmware Update page in service mode.
    ASSERT_EQ(ProgramSettings.ServiceMode, 1);
    ClickTreeItem(kFirmwareUpdateSlot);
    ASSERT_EQ(ShownPage(), &FirmwareUpdatePage);
    // Called only to take away the messages so far, so that the one counted below comes from
    // Alt+B.
    NewMessages();
    hands->AltKey(MainWindow(), XK_b, "b");
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Velquin");
    EXPECT_EQ(messages[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    // The failed attempt also costs the connection, which is why the user needs a working Connect
    // page.
    ASSERT_EQ(ControllerState.Connected, 0);

    EXPECT_EQ(ShownPage(), &ConnectPage);
    const HWND connect = MainItem(ConnectPage, IDC_CONNECT_BOX);
    EXPECT_TRUE(IsWindowEnabled(connect));
    EXPECT_FALSE(IsWindowEnabled(MainItem(ConnectPage, IDC_DISCONNECT_BOX)));
    ClickOn(connect);
    // The connection is made by the worker, so the state is read only when that is through.
    AwaitWorker();
    EXPECT_EQ(ControllerState.Connected, 1);
    EXPECT_EQ(ControllerState.BootLoaderMode, 0);
    EXPECT_EQ(ShownPage(), &FirmwareUpdatePage) << "back where the user was";
}

// ---- The page tree ------------------------------------------------------------------------

// A folder only opens: its highlight goes, the page shown stays.
TEST_F(ByHand, AClickOnAFolderLeavesItWithoutHighlight) {
    constexpr int kSetupFolder = 11;
    // Counts the pixels in the highlight colour within an item's label, on a fresh picture of the
    // main window.
    auto highlighted = [&](int slot) {
        RECT label = TreeLabel(slot);
        RECT window{};
        GetWindowRect(MainWindow(), &window);
        // The label is in screen coordinates, while the picture begins at the window's corner.
        // With the window at 120,90, a label at 130,200 lies at 10,110 in the picture.
        OffsetRect(&label, -window.left, -window.top);
        return win32::CountPixels(present::RenderWindow(MainWindow()), label, GetSysColor(COLOR_HIGHLIGHT));
    };
    ClickTreeItem(kManualMoveSlot);
    // Shows that the count finds a highlight at all; without it, the 0 expected for the folder
    // would prove nothing.
    ASSERT_GT(highlighted(kManualMoveSlot), 0) << "a page's item shows its highlight";
    ClickTreeItem(kSetupFolder);
    EXPECT_EQ(ShownPage(), &ManualMovePage);
    EXPECT_EQ(highlighted(kSetupFolder), 0);
}

// ---- The joystick's arrows ------------------------------------------------------------

using JoystickByHand = operation_test::JoystickFixture<WithHands<operation_test::OperationFixture>>;

TEST_F(JoystickByHand, TheMouseHoldsAnArrowAndLetsItGo) {
    // Typed with a decimal comma, while the command sent to the controller has to carry a point.
    win32test::TypeText(PageItem(kJoystickEditIds[0]), "0,1");
    const POINT right = CentreOf(PageItem(IDC_MM_ARROW_RIGHT));
    // Press and release are separate here, so that the test can look at the arrow and the axis
    // while the button is down.
    hands->Press(MainWindow(), right);
    EXPECT_TRUE(Pressed(IDC_MM_ARROW_RIGHT));
    EXPECT_TRUE(Sent("!speed 0.05 0 0 0"));
    // Gives the axis time to travel on the test's clock; without it X would still be at 0.
    win32test::Advance(1000);
    EXPECT_GT(controller->Position(0), 0.0) << "X runs while the arrow is held";
    hands->Release(MainWindow(), right);
    EXPECT_FALSE(Pressed(IDC_MM_ARROW_RIGHT));
    // A speed of zero for all four axes is what ends the run; the release sends no other target.
    EXPECT_TRUE(Sent("!speed 0 0 0 0"));
}

// ---- Presses on greyed controls reach the page ----------------------------------------

using EtsByHand = WithHands<setup_test::EtsPagesFixture>;

TEST_F(EtsByHand, ARightPressOnAGreyedDataBoxOffersItsEraseMenu) {
    ShowEts(0);
    // Row 0 is the factory data and column 1 is Y, as the menu item looked for below confirms.
    const HWND factoryY = Ctl(kEtsGrid[0][1]);
    // The case rests on this: Windows gives a disabled control no mouse input, so the press goes
    // to the window behind it, and the page itself must find out which box was meant.
    ASSERT_FALSE(IsWindowEnabled(factoryY));
    // 0 stands for a menu left without a choice, so nothing is erased.
    win32test::AnswerPopupMenu(0);
    hands->Click(MainWindow(), CentreOf(factoryY), present::MouseButton::Right);
    const auto menus = win32test::PopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    const std::vector<std::string>& items = menus[0].items;
    EXPECT_NE(std::find(items.begin(), items.end(), "Erase Factory Data Y"), items.end());
}

TEST_F(ByHand, ARightPressOnAGreyedComboOffersTheControllerMenu) {
    SelectSlot(kIoSetupSlot);
    const HWND etsMode = MainItem(AuxIoPage, IDC_AUX_ETS_MODE);
    ASSERT_FALSE(IsWindowEnabled(etsMode)) << "only in service mode";
    win32test::AnswerPopupMenu(0);
    hands->Click(MainWindow(), CentreOf(etsMode), present::MouseButton::Right);
    const auto menus = win32test::PopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].items.front(), "Read Controller");
}

struct MenuLanguage {
    const char* name;
    // Also the value ProgramSettings.Language takes once the item is chosen.
    int item;  // in Program Settings' language list
    // The items from top to bottom, without the separators.
    std::vector<std::string> menu;
};

class ControllerMenuByHand : public ByHand, public ::testing::WithParamInterface<MenuLanguage> {};

// The language chosen by hand on Program Settings names the controller menu's items.
TEST_P(ControllerMenuByHand, SpeaksTheLanguageChosenOnProgramSettings) {
    SelectSlot(kProgramSettingsSlot);
    const HWND languages = MainItem(ProgramSettingsPage, IDC_PS_LANGUAGE);
    hands->Click(MainWindow(), CentreOf(languages));
    // The click below is aimed at a row of the open list, so the list must be down.
    ASSERT_TRUE(SendMessage(languages, CB_GETDROPPEDSTATE, 0, 0));
    const present::DroppedList list = present::ShownDroppedList(languages);
    // The middle of the wanted row: one pixel of border, the rows above it, then half a row. With
    // rows of 16 pixels, item 2 is hit at 1 + 32 + 8 = 41 below the list's top. This holds while
    // the list is not scrolled.
    hands->Click(MainWindow(), POINT{list.rect.left + 10,
                                     list.rect.top + 1 + GetParam().item * list.itemHeight + list.itemHeight / 2});
    // Stops here if the choice failed, as the menu would then be compared in the wrong language.
    ASSERT_EQ(ProgramSettings.Language, GetParam().item);

    SelectSlot(kIoSetupSlot);
    win32test::AnswerPopupMenu(0);
    hands->Click(MainWindow(), CentreOf(MainItem(AuxIoPage, IDC_AUX_ETS_MODE)), present::MouseButton::Right);
    const auto menus = win32test::PopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::string> items = menus[0].items;
    // The separators are recorded as empty strings; with them gone, the whole list can be compared
    // in order.
    std::erase(items, std::string());  // separators
    EXPECT_EQ(items, GetParam().menu);
}

// The texts are single-byte, so the accented e is written as \xE9. A hex escape runs on over every
// hex digit that follows; here the m ends it.
const MenuLanguage kMenuLanguages[] = {
    {"English", 0, {"Read Controller", "Write to Controller", "Store in Controller", "Cancel / do nothing"}},
    {"German", 1, {"Steuerung auslesen", "An Steuerung senden", "In Steuerung speichern", "Abbruch / keine Aktion"}},
    {"French", 2, {"Lire de Commande", "Envoyer vers Commande", "M\xE9moriser dans Commande", "Annuler / faire rien"}}};
INSTANTIATE_TEST_SUITE_P(Languages, ControllerMenuByHand, ::testing::ValuesIn(kMenuLanguages),
                         [](const ::testing::TestParamInfo<MenuLanguage>& info) { return info.param.name; });

// ---- An edit enabled at run time --------------------------------------------------------

TEST_F(ByHand, TheCalRmSequenceVelocitiesTakeAClickOnceEnabled) {
    SelectSlot(kManualMoveSlot);
    // Runs only once the click at the end of the test has opened the dialog, and while that click
    // is still being handled.
    win32test::RunDialog([&](HWND dialog) {
        // Greyed in the template; the dialog enables them as it starts.
        const HWND velocityY = GetDlgItem(dialog, kVCalEditIds[1]);
        ASSERT_TRUE(IsWindowEnabled(velocityY));
        // The input goes to the dialog, not to the main window, as the dialog is the one open on
        // top.
        hands->Click(dialog, CentreOf(velocityY));
        EXPECT_EQ(GetFocus(), velocityY);
        // Selects the old number so that the typing replaces it; otherwise the digits would join
        // it, 10 and 25 giving 1025 or the like.
        SendMessage(velocityY, EM_SETSEL, 0, -1);
        hands->Type(dialog, "25");
        // OK closes the dialog, which lets the click below return, and hands the velocities to the
        // settings.
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    hands->Click(MainWindow(), CentreOf(MainItem(ManualMovePage, IDC_MM_CAL_RM_SEQUENCE)));
    // Entry 1 belongs to the edit with the same index in kVCalEditIds.
    EXPECT_DOUBLE_EQ(ManualMoveSettings.VCal[1], 25.0);
}

// ---- A long drop-down list ----------------------------------------------------------------

TEST_F(ByHand, TheJumpListShowsEveryPageWithinTheWindow) {
    SelectSlot(kFirstFunctionKeySlot);
    hands->Click(MainWindow(), CentreOf(MainItem(FunctionKeysPage, kFunctionKeyTypeRadios[kJumpToPage])));
    const HWND list = MainItem(FunctionKeysPage, IDC_FK_JUMP_LIST);
    // The entries run from 0 to 61, which the last checks rely on.
    ASSERT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 62);
    hands->Click(MainWindow(), CentreOf(list));
    ASSERT_TRUE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));
    const present::DroppedList shown = present::ShownDroppedList(list);
    RECT window{};
    GetWindowRect(MainWindow(), &window);
    // A list of this length has to be cut to fit, so both of its ends are checked against the
    // window.
    EXPECT_GE(shown.rect.top, window.top);
    EXPECT_LE(shown.rect.bottom, window.bottom);
    // An empty bar rectangle would mean that the list has no scroll bar and the wheel nothing to
    // do.
    ASSERT_FALSE(IsRectEmpty(&shown.bar)) << "not every page shows at once";
    const POINT inList{shown.rect.left + 10, shown.rect.top + 10};
    hands->Wheel(MainWindow(), inList, -30);
    // Asked for again, because the first answer still describes the list before the wheel moved
    // it.
    const present::DroppedList end = present::ShownDroppedList(list);
    // The first row shown plus the number of rows shown gives the end: with 20 rows, top must be
    // 42.
    EXPECT_EQ(end.top + end.rows, 62) << "the wheel reaches the last page";
    // The middle of the last row, counted up from the bottom: one pixel of border and half a row,
    // so 9 pixels with rows of 16.
    hands->Click(MainWindow(), POINT{end.rect.left + 10, end.rect.bottom - 1 - end.itemHeight / 2});
    // The last of the 62 entries, counted from 0; entry 2 of the table is the key that this page
    // edits.
    EXPECT_EQ(FunctionKeyTable[2].DialogCall, 61);
}

}  // namespace
}  // namespace velquin_by_hand
