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

}  // namespace
}  // namespace velquin_present
