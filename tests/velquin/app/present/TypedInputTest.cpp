// What a user types and clicks through the display does what it says: letters
// beyond ASCII under a UTF-8 locale, the position list's cell editor, the 'C' of
// Cal Learn in a field, the save chooser's file name, the arrow keys on a greyed tree.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "VelquinOnScreen.h"
#include "XDisplayUser.h"
#include "velquin/app/PageObjects.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/positionlist/EditListCtrl.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/setup/functionkeys/FunctionKeysPageIds.h"
#include "win32/TestDriver.h"

namespace velquin_present {
namespace {

std::string TextOf(HWND window) { return win32test::Text(window); }

// ---- Letters beyond ASCII -------------------------------------------------------------

// Velquin started under a locale of the user's: the display then reports keys in
// that locale's encoding.
class TypedUnderLocale : public VelquinOnScreen, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        const bool installed = std::setlocale(LC_ALL, GetParam()) != nullptr;
        std::setlocale(LC_ALL, saved.c_str());
        if (!installed) GTEST_SKIP() << GetParam() << " is not installed";
        VelquinOnScreen::SetUp();
    }
    void BeforeStart() override {
        setenv("LC_ALL", GetParam(), 1);
        VelquinOnScreen::BeforeStart();
    }
};

TEST_P(TypedUnderLocale, UmlautsAndAccentsReachTheFieldAsTheProgramsText) {
    ASSERT_NO_FATAL_FAILURE(StartOffline());
    SelectSlot(kFirstFunctionKeySlot);
    UserClicks(CentreOf(PageControl(FunctionKeysPage, IDC_FK_USE_NAME)));
    const HWND name = PageControl(FunctionKeysPage, IDC_FK_NAME);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(name) != FALSE; }));
    UserClicks(CentreOf(name));
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == name; }));
    const std::string before = TextOf(name);

    m_user->Type(Shown(), "T\xC3\xBCrsensor \xC3\xA4\xC3\xB6\xC3\x9F \xC3\xA9\xC3\xA7!");  // UTF-8
    const std::string typed = "T\xFCrsensor \xE4\xF6\xDF \xE9\xE7";                        // Windows-1252
    ASSERT_TRUE(PumpUntil([&] { return TextOf(name).find('!') != std::string::npos; })) << TextOf(name);
    EXPECT_NE(TextOf(name).find(typed + "!"), std::string::npos) << "before: " << before << ", now: " << TextOf(name);
}

INSTANTIATE_TEST_SUITE_P(Utf8Locales, TypedUnderLocale, ::testing::Values("C.UTF-8", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, 1) == "C" ? "C" : "German";
                         });

// ---- The position list's cell editor -------------------------------------------------

bool CellEditorOpen() { return GetDlgCtrlID(GetFocus()) == kCellEditId; }

class PositionListOnScreen : public VelquinOnScreen {
protected:
    HWND List() const { return PageControl(PositionListPage, IDC_PL_LIST); }
    std::string Cell(int row, int column) const {
        char text[64] = {};
        LVITEM item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessage(List(), LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    POINT CentreOfCell(int row, int column) const {
        RECT bounds{};
        bounds.left = LVIR_BOUNDS;
        SendMessage(List(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        int left = bounds.left;
        for (int c = 0; c < column; ++c) left += static_cast<int>(SendMessage(List(), LVM_GETCOLUMNWIDTH, c, 0));
        const int width = static_cast<int>(SendMessage(List(), LVM_GETCOLUMNWIDTH, column, 0));
        return OnDisplay(List(), POINT{left + width / 2, (bounds.top + bounds.bottom) / 2});
    }
    // Types into the cell's editor and ends the edit with Enter.
    void TypeIntoCell(const std::string& text) {
        ASSERT_TRUE(PumpUntil(CellEditorOpen)) << "no cell editor";
        m_user->Type(Shown(), text);
        m_user->Key(Shown(), "Return");
        ASSERT_TRUE(PumpUntil([] { return !CellEditorOpen(); })) << "the edit did not end";
    }
};

TEST_F(PositionListOnScreen, WhatIsTypedIntoACellReplacesItsTextAfterAClickOrADoubleClick) {
    ASSERT_NO_FATAL_FAILURE(StartOffline());
    UserClicks(CentreOfTreeItem(kPositionListSlot));
    ASSERT_TRUE(PumpUntil([&] { return ShownPage() == &PositionListPage; }));
    UserClicks(CentreOf(PageControl(PositionListPage, IDC_PL_INSERT_ROW)));
    ASSERT_TRUE(PumpUntil([&] { return SendMessage(List(), LVM_GETITEMCOUNT, 0, 0) == 1; }));
    const POINT x = CentreOfCell(0, 1);
    UserClicks(x);
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell("020"));
    ASSERT_EQ(Cell(0, 1), "020");

    const struct {
        const char* how;
        bool twice;
        const char* typed;
    } cases[] = {{"a click", false, "5"}, {"a double click", true, "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.twice)
            m_user->DoubleClick(Shown(), x, [&] { ASSERT_TRUE(PumpUntil(CellEditorOpen)); });
        else
            UserClicks(x);
        ASSERT_NO_FATAL_FAILURE(TypeIntoCell(c.typed));
        EXPECT_EQ(Cell(0, 1), c.typed);
    }
}

// ---- A plain number field ------------------------------------------------------------

// As in the platform's edit control: a double click selects the word under the pointer
// and a field reached by Tab selects its whole text, so what is typed replaces it.
class NumberFieldOnScreen : public VelquinOnScreen {
protected:
    void SetUp() override {
        VelquinOnScreen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        UserClicks(CentreOf(PageControl(ConnectPage, IDC_CONNECT_BOX)));
        ASSERT_TRUE(PumpUntil([&] { return ControllerState.Connected == 1 && ShownPage() == &ManualMovePage; }));
    }
    HWND Field(int axis) const { return PageControl(ManualMovePage, kTargetIds[axis]); }
    // The user clicks into the field, clears it with BackSpace and types text.
    void UserFills(HWND field, const std::string& text) {
        UserClicks(CentreOf(field));
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == field; }));
        m_user->Key(Shown(), "End");
        for (std::size_t i = TextOf(field).size(); i > 0; --i) m_user->Key(Shown(), "BackSpace");
        m_user->Type(Shown(), text);
        ASSERT_TRUE(PumpUntil([&] { return TextOf(field) == text; })) << TextOf(field);
    }
};

TEST_F(NumberFieldOnScreen, ADoubleClickSelectsTheNumberSoThatTypingReplacesIt) {
    const HWND field = Field(0);
    ASSERT_NO_FATAL_FAILURE(UserFills(field, "020"));
    m_user->DoubleClick(Shown(), CentreOf(field));
    m_user->Type(Shown(), "5");
    ASSERT_TRUE(PumpUntil([&] { return TextOf(field).find('5') != std::string::npos; })) << TextOf(field);
    EXPECT_EQ(TextOf(field), "5");
}

TEST_F(NumberFieldOnScreen, AFieldReachedByTabSelectsItsWholeText) {
    ASSERT_NO_FATAL_FAILURE(UserFills(Field(1), "1.5"));
    ASSERT_NO_FATAL_FAILURE(UserFills(Field(0), "020"));
    ASSERT_TRUE(IsWindowEnabled(Field(1)));
    // The user tabs on until the second field has the focus.
    for (int presses = 0; presses < 40 && GetFocus() != Field(1); ++presses) {
        const HWND before = GetFocus();
        m_user->Key(Shown(), "Tab");
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() != before; })) << "Tab moved no focus";
    }
    ASSERT_EQ(GetFocus(), Field(1));
    m_user->Type(Shown(), "7");
    ASSERT_TRUE(PumpUntil([&] { return TextOf(Field(1)).find('7') != std::string::npos; })) << TextOf(Field(1));
    EXPECT_EQ(TextOf(Field(1)), "7");
}

// ---- The save chooser's file name ---------------------------------------------------

// The chooser offers "Fenlo Position List"; a name typed over it is the file written.
TEST_F(PositionListOnScreen, ANameTypedIntoTheSaveListChooserReplacesTheOfferedName) {
    ASSERT_NO_FATAL_FAILURE(StartOffline());
    UserClicks(CentreOfTreeItem(kPositionListSlot));
    ASSERT_TRUE(PumpUntil([&] { return ShownPage() == &PositionListPage; }));

    EXPECT_TRUE(
        UserSavesThrough(PageControl(PositionListPage, IDC_PL_SAVE), "Save Position List: ", "mylist", "mylist.fpl"))
        << "no mylist.fpl";
    for (const auto& entry : std::filesystem::directory_iterator(WorkDir()))
        EXPECT_EQ(entry.path().filename().string().find("Fenlo Position List"), std::string::npos) << entry.path();
}

// ---- The Cal Learn key on the Manual Move page ----------------------------------------

struct CalLearnKeyCase {
    const char* name;
    bool inField;  // typed into the X target field, else with the page's own focus
    bool alt;
    bool opens;
};

class CalLearnKey : public VelquinOnScreen, public ::testing::WithParamInterface<CalLearnKeyCase> {};

// A 'c' typed into a field is text; Alt+C opens Cal Learn from anywhere on the page,
// and so does C while no field takes the typing.
TEST_P(CalLearnKey, OpensCalLearnOnlyWhereTheKeyIsNotText) {
    const CalLearnKeyCase& c = GetParam();
    UserClicks(CentreOf(PageControl(ConnectPage, IDC_CONNECT_BOX)));
    ASSERT_TRUE(PumpUntil([&] { return ControllerState.Connected == 1 && ShownPage() == &ManualMovePage; }));
    const HWND field = PageControl(ManualMovePage, kTargetIds[0]);
    if (c.inField) {
        UserClicks(CentreOf(field));
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == field; }));
    }
    const std::string before = TextOf(field);
    const auto calLearnShown = [] {
        for (const win32::DialogRecord& d : win32test::Dialogs())
            if (d.request.templateId == IDD_CAL_LEARN) return true;
        return false;
    };
    m_user->Key(Shown(), "c", c.alt);
    if (c.opens) {
        // The user closes it (its caption for an axis without a learnt mark).
        std::thread user([name = s_server->Name()] {
            XDisplayUser hand(name);
            const unsigned long calLearn =
                hand.WaitForTitled("Cal Learn NOT AVAILABLE, wrong Encoder Ref.Mark Setting");
            if (calLearn) hand.Key(calLearn, "Return");
        });
        EXPECT_TRUE(PumpUntil(calLearnShown));
        user.join();
        return;
    }
    // A request to open Cal Learn, posted by the key, is served before the keys after it.
    for (const char* digit : {"1", "2"}) {
        m_user->Type(Shown(), digit);
        ASSERT_TRUE(PumpUntil([&] { return TextOf(field).find(digit) != std::string::npos; })) << TextOf(field);
    }
    EXPECT_FALSE(calLearnShown());
    EXPECT_EQ(TextOf(field), before + "c12");
}

const CalLearnKeyCase kCalLearnKeyCases[] = {
    {"CInAField", true, false, false}, {"AltCInAField", true, true, true}, {"CWithThePagesFocus", false, false, true}};
INSTANTIATE_TEST_SUITE_P(Keys, CalLearnKey, ::testing::ValuesIn(kCalLearnKeyCases),
                         [](const ::testing::TestParamInfo<CalLearnKeyCase>& info) { return info.param.name; });

// ---- The greyed tree --------------------------------------------------------------------

// Not connected, the tree is greyed: the arrow keys must not change the page either.
TEST_F(VelquinOnScreen, TheArrowKeysLeaveTheGreyedTreeAlone) {
    ASSERT_FALSE(IsWindowEnabled(Tree()));
    ASSERT_EQ(ShownPage(), &ConnectPage);
    int arrows = 0;
    win32::MessageFilter program = win32::SetMessageFilter({});
    win32::SetMessageFilter([&](MSG& msg) {
        if (msg.message == WM_KEYUP && (msg.wParam == VK_DOWN || msg.wParam == VK_UP)) ++arrows;
        return program && program(msg);
    });
    for (const char* key : {"Down", "Down", "Up", "Down"}) {
        const int before = arrows;
        m_user->Key(Shown(), key);
        ASSERT_TRUE(PumpUntil([&] { return arrows > before; })) << key;
        win32test::Pump();
        EXPECT_EQ(ShownPage(), &ConnectPage) << "after " << key;
    }
    win32::SetMessageFilter(program);
}

}  // namespace
}  // namespace velquin_present
