// The I/O Setup page: its lists and gates in the program, the stored settings, and
// the controller menu that a right button press opens.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/SentBesidesPolls.h"
#include "velquin/support/SetupPageFixture.h"

#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/auxio/AuxIoPageIds.h"
#include "velquin/setup/shared/AxisCopy.h"
#include "velquin/setup/shared/ControllerMenu.h"
#include "velquin/setup/sync/SyncPageIds.h"
#include "velquin/texts/TextTables.h"
#include "win32/Input.h"

namespace setup_test {
namespace {

// Show brings the page up by its tree slot, the tests operate its controls, and the outcome is
// read from the settings records, the controller's log or the status text on the Synchronize page.
// Answers for the menu and for message boxes are queued before RightPress, because its Pump runs
// the menu to its end. That nothing was sent is checked with SentBesidesPolls, as the log can also
// contain the program's own polls.
class AuxIoPageTest : public SetupPageFixture {
protected:
    HWND Field(int id) const { return Item(AuxIoPage, id); }
    void Show() { SelectSlot(kIoSetupSlot); }
    void Refresh() { Main().UpdateLanguage(0); }
    // A real right button press on the control: through the message loop, with the
    // cursor over it.
    void RightPress(HWND control) {
        RECT rect{};
        GetWindowRect(control, &rect);
        win32test::MoveCursor(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        PostMessage(control, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
        PostMessage(control, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
        win32test::Pump();
    }
};

TEST_F(AuxIoPageTest, ARightClickThenWriteSendsTheStopInputAsThePageShowsIt) {
    Show();
    // This changes the control but not the record. The checks below show that choosing Write in
    // the menu first stores the page and then sends it.
    win32test::PickComboItem(Field(IDC_AUX_STOP_POL), 3);
    win32test::AnswerPopupMenu(ID_MENU_SEND_CONTROLLER);
    RightPress(Field(IDC_AUX_STOP_POL));
    EXPECT_EQ(AuxIoSettings.StopPol, 3);
    EXPECT_TRUE(ReceivedLine("!stoppol 3"));
    EXPECT_EQ(controller->Number("stoppol"), 3);
    // The result is reported in the status field of the Synchronize page, although the I/O page is
    // the one on screen.
    EXPECT_EQ(TextOf(Item(SyncPage, IDC_SYNC_STATUS)), "Sending completed: OK.");
    const auto menus = win32test::PopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    const std::vector<std::string> items = {"Read Controller", "Write to Controller", "Store in Controller",
                                            "Cancel / do nothing"};
    EXPECT_EQ(menus[0].items, items);
}

TEST_F(AuxIoPageTest, TheMenuInGermanAndCancelDoesNothing) {
    ProgramSettings.Language = kLanguageGerman;
    Show();
    win32test::AnswerPopupMenu(ID_MENU_CANCEL);
    // The press goes to the page itself here and not to one of its controls; the menu opens all
    // the same.
    RightPress(AuxIoPage.m_hWnd);
    // Set back before the ASSERT below, which would leave the test at once if it failed and skip
    // the reset.
    ProgramSettings.Language = kLanguageEnglish;
    const auto menus = win32test::PopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    // The text tables hold one block per language, so an entry is found at language * entries per
    // language + entry number.
    EXPECT_EQ(menus[0].items[0], SyncTexts[kLanguageGerman * kSyncTextsCount + 4]);
    EXPECT_EQ(menus[0].items[2], SyncTexts[kLanguageGerman * kSyncTextsCount + 6]);
    EXPECT_EQ(menus[0].items[3], ClosedLoopTexts[kLanguageGerman * kClosedLoopTextsCount + 31]);
    EXPECT_TRUE(SentBesidesPolls(*controller).empty());
}

TEST_F(AuxIoPageTest, StoreInControllerFromTheMenuAsksFirst) {
    Show();
    win32test::AnswerPopupMenu(ID_MENU_SAVE_CONTROLLER);
    // Two answers are queued: the menu command first, then the box that it brings up. Cancelling
    // that box leaves the controller alone and sets the status text.
    win32test::AnswerMessageBox(IDCANCEL);
    RightPress(Field(IDC_AUX_NO_LED));
    EXPECT_TRUE(SentBesidesPolls(*controller).empty());
    EXPECT_EQ(TextOf(Item(SyncPage, IDC_SYNC_STATUS)), "Parameters not stored.");
}

TEST_F(AuxIoPageTest, ListsAndGatesByFirmwareAndServiceMode) {
    ReconnectTo(OfModel("FENLO-PCIE", 1.40));
    // Mode 6 is what adds the seventh item at firmware 1.40; with a lower mode the list would have
    // six.
    EtsSettings.Mode = 6;
    Show();
    const auto modes = win32test::ComboItems(Field(IDC_AUX_ETS_MODE));
    ASSERT_EQ(modes.size(), 7u);
    EXPECT_EQ(modes[6], "6 NOT SUPPORTET BY THIS FIRMWARE");
    EXPECT_EQ(Selection(Field(IDC_AUX_ETS_MODE)), 6);
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_AUX_ETS_MODE))) << "service mode only";
    // The label and the check box have separate gates: at 1.40 the label is grey while the box can
    // be used.
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_AUX_NO_LED_LABEL)));
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_AUX_NO_LED)));
    EXPECT_EQ(win32test::ComboItems(Field(IDC_AUX_STOP_POL))[10], "10: -");

    RestartInServiceMode(true);
    // The program was started anew in service mode, so it needs a connection again before the
    // gates can be checked.
    ReconnectTo(OfModel("FENLO-PCIE", 1.5399));
    Show();
    Refresh();
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_AUX_NO_LED_LABEL)));
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_AUX_ETS_MODE)));
    EXPECT_EQ(win32test::ComboItems(Field(IDC_AUX_STATUS_OUT)).size(), 7u);
}

TEST_F(AuxIoPageTest, AModeWithoutItemIsKeptAndNotSentAsMinusOne) {
    // The list ends at item 6, so 7 has nothing to select and the control reports CB_ERR, which is
    // -1. Storing the page must not write that into the record. StatusOut does have an item and
    // shows that the other fields are handled as usual.
    EtsSettings.Mode = 7;
    AuxIoSettings.StatusOut = 2;
    Show();
    EXPECT_EQ(Selection(Field(IDC_AUX_ETS_MODE)), CB_ERR);
    EXPECT_EQ(Selection(Field(IDC_AUX_STATUS_OUT)), 2);
    SelectSlot(kIoSetupSlot + 31);  // Synchronize Settings: hiding stores the page
    EXPECT_EQ(EtsSettings.Mode, 7);
    EXPECT_EQ(AuxIoSettings.StatusOut, 2);
}

TEST_F(AuxIoPageTest, TheEtsModeLabelFollowsTheLanguage) {
    ProgramSettings.Language = kLanguageGerman;
    Show();
    EXPECT_EQ(TextOf(Field(IDC_AUX_ETS_MODE_LABEL)), "ETS Modus");
    ProgramSettings.Language = kLanguageEnglish;
}

}  // namespace
}  // namespace setup_test
