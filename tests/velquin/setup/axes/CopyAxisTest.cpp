// The "Copy Axis" menu and the copy with its switch-direction confirmation.
#include "AxesPageFixture.h"

#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/shared/AxisCopy.h"
#include "win32/ModalHost.h"

#include <map>
#include <optional>

namespace setup_test {
namespace {

// Answers the pop-up menu with a command after noting each item's state
// (MF_GRAYED or 0; absent items are missing); everything else takes its default.
class MenuInspector : public win32::ModalHost {
public:
    // The answer is fixed for the life of the object, so one inspector gives the same command to
    // each menu it is shown.
    explicit MenuInspector(UINT answer) : m_answer(answer) {}
    std::optional<int> RunMessageBox(const win32::MessageBoxRequest&) override { return std::nullopt; }
    bool RunDialog(const win32::DialogRequest&) override { return false; }
    // Called while the menu is up, the one moment at which its item states can be read. The walk
    // needs the command ids to be contiguous, from copy-to-all through the axes to cancel.
    std::optional<UINT> RunPopupMenu(const win32::PopupMenuRequest& request) override {
        for (UINT id = ID_COPY_TO_ALL; id <= ID_MENU_CANCEL; ++id) {
            const UINT state = GetMenuState(request.menu, id, MF_BYCOMMAND);
            // GetMenuState returns -1 for an id the menu does not hold. Without this test, a
            // missing axis would be noted as greyed, since -1 has the MF_GRAYED bits set.
            if (state != static_cast<UINT>(-1)) items[id] = state & MF_GRAYED;
        }
        return m_answer;
    }
    std::optional<win32::PathAnswer> RunFileDialog(const win32::FileDialogRequest&) override { return std::nullopt; }
    std::optional<win32::PathAnswer> RunFolderDialog(const win32::FolderDialogRequest&) override {
        return std::nullopt;
    }
    std::map<UINT, UINT> items;

private:
    UINT m_answer;
};

using CopyAxisTest = AxesPageFixture;

TEST_F(CopyAxisTest, TheMenuGreysThePagesOwnAxisAndOffersTheAxesThereAre) {
    // With three axes the entry for the fourth must be absent rather than grey, so the expected
    // map below has no key for it.
    ReconnectTo(fenlo::sim::ConfigFromSpec({.axis_count = 3}));
    ShowAxis(1);
    MenuInspector inspector(ID_MENU_CANCEL);
    // The inspector lives on this test's stack, so it is taken out again right after the click,
    // before the object goes away.
    win32::SetModalHost(&inspector);
    Click(Field(IDC_AXIS_COPY));
    win32::SetModalHost(nullptr);
    // The page shows axis 1, so ID_COPY_TO_X + 1 is its own axis and the one grey entry.
    const std::map<UINT, UINT> expected = {
        {ID_COPY_TO_ALL, 0},   {ID_COPY_TO_X, 0},   {ID_COPY_TO_X + 1, MF_GRAYED},
        {ID_COPY_TO_X + 2, 0}, {ID_MENU_CANCEL, 0},
    };
    EXPECT_EQ(inspector.items, expected);
    const auto menus = win32test::PopupMenus();
    ASSERT_FALSE(menus.empty());
    const std::vector<std::string> texts = {"Copy to all axes", "Copy to X-Axis", "Copy to Y-Axis", "Copy to Z-Axis",
                                            "Copy to nothing / Cancel"};
    EXPECT_EQ(menus.back().items, texts);
}

TEST_F(CopyAxisTest, ChoosingAnAxisCopiesWhatThePageShows) {
    ShowAxis(0);
    Type(Field(IDC_AXIS_VEL), "33");
    // The answer is set before the click because the click itself runs the menu.
    win32test::AnswerPopupMenu(ID_COPY_TO_X + 2);
    Click(Field(IDC_AXIS_COPY));
    // The 33 was typed and never stored by leaving the page, so the copy must take the field's
    // text and not an older record value.
    EXPECT_DOUBLE_EQ(AxisSettingsTable[2].Vel, 33);
    EXPECT_NE(AxisSettingsTable[1].Vel, 33);

    win32test::AnswerPopupMenu(ID_MENU_CANCEL);
    Type(Field(IDC_AXIS_VEL), "44");
    Click(Field(IDC_AXIS_COPY));
    EXPECT_DOUBLE_EQ(AxisSettingsTable[2].Vel, 33) << "Cancel copies nothing";
}

// One copy from X to Y. The source direction is 1 in each case, so a targetDirection of 1 means
// equal directions and 0 means a difference that has to be dealt with.
struct DirectionCase {
    const char* name;
    int serviceMode;
    int answer;  // 0: no box expected
    int targetDirection;
    int expectedDirection;
    const char* text;
};

TEST_F(CopyAxisTest, TheSwitchDirectionIsCopiedOnlyWhenApprovedInServiceMode) {
    const char* question =
        "Different Limit Switch directions!\n\nShould the CAL<-->RM direction be copied to the target axes?";
    const char* note =
        "Different CAL<-->RM Limit Switch directions. This parameter can only be copied in Service Mode.";
    // Service mode comes with a restart: the cases without it first.
    const DirectionCase cases[] = {
        {"no service mode", 0, IDOK, 0, 0, note},
        {"equal directions ask nothing", 1, 0, 1, 1, nullptr},
        {"service mode, Yes", 1, IDYES, 0, 1, question},
        {"service mode, No", 1, IDNO, 0, 0, question},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The restart comes before the records are filled, so nothing it loads can replace the
        // values of the case.
        if (c.serviceMode != ProgramSettings.ServiceMode) RestartInServiceMode(c.serviceMode != 0);
        AxisSettingsTable[0].LimitSwDirection = 1;
        AxisSettingsTable[0].Vel = 21;
        AxisSettingsTable[1].LimitSwDirection = c.targetDirection;
        AxisSettingsTable[1].Vel = 1;
        // Drops messages left from the restart or the case before, so that the count below belongs
        // to this copy alone.
        NewMessages();
        if (c.answer) win32test::AnswerMessageBox(c.answer);
        CopyAxisSetup(AxisSettingsTable[0], 1, nullptr);
        const auto messages = NewMessages();
        // An assertion that ends the test, because messages[0] is read next and must exist.
        ASSERT_EQ(messages.size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(messages[0].text, c.text);
            EXPECT_EQ(messages[0].caption, "Copy Setup");
        }
        EXPECT_EQ(AxisSettingsTable[1].LimitSwDirection, c.expectedDirection);
        EXPECT_DOUBLE_EQ(AxisSettingsTable[1].Vel, 21) << "every other field is copied";
    }
}

TEST_F(CopyAxisTest, CopyToAllComparesOnlyTheAxesThereAreButOverwritesAllFour) {
    RestartInServiceMode(true);  // where a different direction is asked about
    ReconnectTo(fenlo::sim::ConfigFromSpec({.axis_count = 2}));
    // All directions start equal to the source's, so that the one set on the next line is the
    // single difference.
    for (AxisSettings& r : AxisSettingsTable) r.LimitSwDirection = 0;
    AxisSettingsTable[3].LimitSwDirection = 1;  // beyond AxisCount: not compared
    AxisSettingsTable[0].Vel = 5;
    NewMessages();
    // A target of -1 stands for all axes.
    CopyAxisSetup(AxisSettingsTable[0], -1, nullptr);
    EXPECT_TRUE(NewMessages().empty());
    for (const AxisSettings& r : AxisSettingsTable) EXPECT_DOUBLE_EQ(r.Vel, 5);
    // Without a question the direction is left out of the copy: record 3 takes the velocity 5 but
    // keeps its own direction 1.
    EXPECT_EQ(AxisSettingsTable[3].LimitSwDirection, 1);

    // Now an axis within the count differs, which brings up the question. The Yes then holds for
    // all four records, so record 3, still at 1 from above, also goes to 0.
    AxisSettingsTable[1].LimitSwDirection = 1;
    win32test::AnswerMessageBox(IDYES);
    CopyAxisSetup(AxisSettingsTable[0], -1, nullptr);
    EXPECT_EQ(NewMessages().size(), 1u) << "asked once";
    for (const AxisSettings& r : AxisSettingsTable) EXPECT_EQ(r.LimitSwDirection, 0);
}

TEST_F(CopyAxisTest, GermanConfirmationTexts) {
    ProgramSettings.Language = kLanguageGerman;
    AxisSettingsTable[0].LimitSwDirection = 1;
    AxisSettingsTable[2].LimitSwDirection = 0;
    NewMessages();
    // Outside service mode the differing direction brings up the note and not the question, so no
    // Yes or No has to be prepared.
    CopyAxisSetup(AxisSettingsTable[0], 2, nullptr);
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Setup Kopieren");
    EXPECT_EQ(messages[0].text,
              "Die abweichende CAL<-->RM Endschalterzuordnung kann nur im Service Modus kopiert werden.");
    ProgramSettings.Language = kLanguageEnglish;
}

}  // namespace
}  // namespace setup_test
