// Every page and dialog of Velquin, in English, German and French and with the fonts the
// program draws with, shows its texts whole: no label, button, box or group caption is
// cut, no check box's square, and no label of the page tree. Velquin runs connected to
// a controller with every feature, in service mode, so that every page is in the tree.
// The renders are kept for a person to look at.

#include "velquin/page/TreeSlots.h"
#include "ClippedTexts.h"

#include <string>

#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/shared/StepModeIds.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/limitswitch/LimitSwitchPageIds.h"
#include "velquin/support/SetupPageFixture.h"
#include "velquin/support/PictureFixture.h"
#include "win32/TestDriver.h"
#include "TestImages.h"

namespace velquin_present {
namespace {

const char* const kLanguageNames[] = {"English", "German", "French"};

constexpr int kPollsPerPage_ms = 1000;  // the Info page's four poll phases, and more

class TextsFit : public PictureFixture<setup_test::SetupPageFixture>, public ::testing::WithParamInterface<int> {
protected:
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config;
        config.features = 0x800 | 0x2000 | 0x10000 | 0x20000 | 0x80000;  // snapshot, trigger, both cards, ETS
        config.ets_slots = {0, 2};
        config.slide_loader = true;
        return config;
    }
    TextsFit() { serviceMode = true; }
    void BeforeStart() override {
        WriteWorkFile("Velquin.ini", "[Common]\r\nLanguage=" + std::to_string(GetParam()) + "\r\n");
        PictureFixture::BeforeStart();
    }

    static std::string Language() { return kLanguageNames[GetParam()]; }

    // Keeps a render of window for a person to look at.
    static void Keep(HWND window, const std::string& name) {
        const std::string file = "velquin_texts_" + Language() + "_" + name + ".png";
        EXPECT_TRUE(present::SavePng(present::RenderWindow(window), fenlo_test::ImagePath(file))) << file;
    }

    // Fails for each text of window that is cut; where names the window.
    static void ExpectWhole(HWND window, const std::string& where) {
        for (const ClippedText& clipped : ClippedTexts(window)) ADD_FAILURE() << where << ": " << Describe(clipped);
    }

    // Opens a dialog with a click on a page's control and looks at it.
    void ExpectDialogWhole(const CPage& page, int opener, const std::string& name) {
        bool opened = false;
        win32test::RunDialog([&](HWND dialog) {
            opened = true;
            ExpectWhole(dialog, Language() + " " + name);
            Keep(dialog, name);
        });
        win32test::Click(PageControl(page, opener));
        AwaitWorker();
        EXPECT_TRUE(opened) << name;
        win32test::ResetModals();
    }
};

TEST_P(TextsFit, EveryPageShowsItsTextsWhole) {
    ASSERT_EQ(ProgramSettings.ServiceMode, 1);
    for (int slot : TreeSlots()) {
        SelectSlot(slot);
        if (ProgramSettings.LastDialog != slot) continue;  // a folder: no page of its own
        win32test::Advance(kPollsPerPage_ms);
        AwaitWorker();
        const std::string where = Language() + " slot " + std::to_string(slot);
        ExpectWhole(MainWindow(), where);
        Keep(MainWindow(), "slot" + std::to_string(slot));
    }
}

TEST_P(TextsFit, EveryTreeLabelShowsWhole) {
    for (const ClippedText& cut : CutTreeLabels(Tree())) ADD_FAILURE() << Language() << " tree: " << Describe(cut);
    Keep(MainWindow(), "tree");
}

TEST_P(TextsFit, EveryDialogShowsItsTextsWhole) {
    SelectSlot(kManualMoveSlot);
    ExpectDialogWhole(ManualMovePage, IDC_MM_EDIT_HOME, "Home_Position");
    ExpectDialogWhole(ManualMovePage, IDC_MM_CAL_RM_SEQUENCE, "CAL_RM_Sequence");
    bool calLearn = false;
    win32test::RunDialog([&](HWND dialog) {
        calLearn = true;
        ExpectWhole(dialog, Language() + " Cal Learn");
        Keep(dialog, "Cal_Learn");
    });
    win32test::PressKey(PageControl(ManualMovePage, IDC_MM_ARROW_UP), 'C');
    AwaitWorker();
    EXPECT_TRUE(calLearn);
    win32test::ResetModals();

    SelectSlot(kMeanderSlot);
    win32test::Click(PageControl(MeanderPage, IDC_RUN_IO_MODE));  // the options belong to "Attach I/O"
    ExpectDialogWhole(MeanderPage, IDC_RUN_IO_OPTIONS, "IO_Options");
    SelectSlot(kIo1Slot);
    ExpectDialogWhole(Io1Page, IDC_IO_EDIT_LABELS, "Label_Editor");
    SelectSlot(kFirstLimitSwitchSlot);
    ExpectDialogWhole(LimitSwitchPage, IDC_LS_EDIT_LIMITS, "Soft_Limits");
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return kLanguageNames[info.param]; });

}  // namespace
}  // namespace velquin_present
