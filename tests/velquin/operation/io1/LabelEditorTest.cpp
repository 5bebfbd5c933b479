// The Label Editor opened from the I/O 1 page: names written through at every
// keystroke, the 23-character limit, Esc keeping the names, the multi-I/O card's
// names, and the names in "Velquin.ini".
#include "velquin/support/OperationFixture.h"
#include "velquin/page/TreeSlots.h"

#include "velquin/app/PageObjects.h"
#include "velquin/operation/io1/Io1Page.h"
#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/operation/io1/LabelEditorDlg.h"
#include "velquin/settings/IoSettings.h"
#include "win32/ControlDriver.h"
#include "win32/TestDriver.h"

#include <string>
#include <vector>

namespace operation_test {
namespace {

// Drives the modal label editor from outside and then compares three places: the editor's own
// list, the IoNames record and the texts on the page. ShowPage must come first, because it
// connects a controller with both cards and empties the names. EditLabels then opens the editor,
// runs the test's steps inside it and leaves with Esc, so each check after it also shows that Esc
// took nothing back. The slot chosen in ShowPage decides which card's names are edited.
class LabelEditorTest : public OperationFixture {
protected:
    void ShowPage(int slot) {
        UseController(WithBothCards(1.6));
        Connect();
        SelectSlot(slot);
        // Emptied only after the connection and the slot change, so the test starts without names.
        // The page is then told to redraw, since assigning the record alone does not touch its
        // windows.
        IoNames = IoNamesRecord{};
        Io1Page.ShowIoLabels();
    }
    // Opens the editor with the page's button; edit runs inside it, which is then
    // closed with Esc.
    void EditLabels(const std::function<void(HWND combo, HWND edit)>& edit) {
        // Handed over before the click: the button opens a modal dialog, so the click does not
        // come back until Esc has closed it.
        win32test::RunDialog([&](HWND dialog) {
            caption = win32test::Text(dialog);
            items = win32test::ComboItems(GetDlgItem(dialog, IDC_LABEL_LIST));
            edit(GetDlgItem(dialog, IDC_LABEL_LIST), GetDlgItem(dialog, IDC_LABEL_TEXT));
            win32test::PressKey(dialog, VK_ESCAPE);
        });
        win32test::Click(PageControl(Io1Page, IDC_IO_EDIT_LABELS));
        win32test::Pump();
    }
    std::string PageText(int id) const { return win32test::Text(PageControl(Io1Page, id)); }

    std::string caption;
    std::vector<std::string> items;
};

TEST_F(LabelEditorTest, TypingRelabelsThePageAtOnceAndEscKeepsTheNames) {
    ShowPage(kIo1Slot);
    std::string seenWhileOpen;
    EditLabels([&](HWND combo, HWND edit) {
        win32test::PickComboItem(combo, "Digital In 3");
        win32test::TypeText(edit, "Door open");
        // Read between two edits with the editor still open, which shows that the page follows the
        // typing and not the closing.
        seenWhileOpen = PageText(kInputNameIds[3]);
        win32test::PickComboItem(combo, "Digital Out 7");
        win32test::TypeText(edit, "Horn");
    });

    EXPECT_EQ(caption, "Label Editor I/O1");
    // 24 inputs and 8 outputs in one list: output n stands at item 24 + n, so output 7 is the
    // last, item 31.
    ASSERT_EQ(items.size(), 32u);
    EXPECT_EQ(items[23], "Digital In 23");
    EXPECT_EQ(items[24], "Digital Out 0");
    EXPECT_EQ(seenWhileOpen, "Door open");
    EXPECT_STREQ(IoNames.In[3], "Door open");
    EXPECT_STREQ(IoNames.Out[7], "Horn");
    EXPECT_EQ(PageText(kOutputIds[7]), "Horn");
}

TEST_F(LabelEditorTest, ATwentyFourthCharacterIsRefusedAndAnEmptyNameShowsTheNumber) {
    ShowPage(kIo1Slot);
    std::snprintf(IoNames.In[0], sizeof IoNames.In[0], "Start");
    EditLabels([&](HWND, HWND edit) {
        EXPECT_EQ(win32test::Text(edit), "Start");  // item 0 is selected at the start
        win32test::TypeText(edit, "abcdefghijklmnopqrstuvwxyz");
    });
    // Of the 26 letters typed, a to w are 23 and stay; x, y and z are refused.
    EXPECT_STREQ(IoNames.In[0], "abcdefghijklmnopqrstuvw");

    EditLabels([&](HWND, HWND edit) { win32test::TypeText(edit, ""); });
    EXPECT_STREQ(IoNames.In[0], "");
    // The number is only what the page shows; the stored name stays empty.
    EXPECT_EQ(PageText(kInputNameIds[0]), "0");
}

TEST_F(LabelEditorTest, OnTheMultiIoEntryTheMultiIoCardsNamesAreEdited) {
    ShowPage(kMultiIoSlot);
    EditLabels([&](HWND combo, HWND edit) {
        win32test::PickComboItem(combo, "Digital In 11");
        win32test::TypeText(edit, "Air");
    });
    EXPECT_EQ(caption, "Label Editor Multi I/O");
    // 12 inputs and 8 outputs here, so input 11 is the last input and item 12 the first output.
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[12], "Digital Out 0");
    EXPECT_STREQ(IoNames.Ein[11], "Air");
    // Same index on the other card: it must stay untouched, although both cards' names appear in
    // the same page control.
    EXPECT_STREQ(IoNames.In[11], "");
    EXPECT_EQ(PageText(kInputNameIds[11]), "Air");
}

TEST_F(LabelEditorTest, TheNamesReachTheSetupFile) {
    ShowPage(kIo1Slot);
    EditLabels([&](HWND combo, HWND edit) {
        win32test::PickComboItem(combo, "Digital Out 2");
        win32test::TypeText(edit, "Pump");
    });
    Close();
    EXPECT_NE(ReadWorkFile("Velquin.ini").find("Out2=Pump"), std::string::npos);
}

}  // namespace
}  // namespace operation_test
