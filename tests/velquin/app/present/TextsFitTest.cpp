// Every page and dialog of Velquin, in English, German and French and with the fonts the
// program draws with, shows its texts whole: no label, button, box or group caption is
// cut, no check box's square, and no label of the page tree. Velquin runs connected to
// a controller with every feature, in service mode, so that every page is in the tree.
// The renders are kept for a person to look at.

#include "velquin/page/TreeSlots.h"
#include "ClippedTexts.h"

#include <string>
#include <vector>

#include "present/Png.h"
#include "present/Renderer.h"
#include "FileChooser.h"
#include "velquin/app/PageObjects.h"
#include "velquin/controller/ControllerTypes.h"
#include "velquin/operation/firmware/FirmwareFileNames.h"
#include "velquin/operation/firmware/FirmwareUpdatePageIds.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/shared/StepModeIds.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/limitswitch/LimitSwitchPageIds.h"
#include "velquin/setup/sync/SyncPageIds.h"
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

    // The chooser as it shows itself, with these file types in its type list.
    static void ExpectFileTypesWhole(const std::string& title, const std::vector<std::string>& types,
                                     const std::string& name) {
        const win32::DialogTemplate layout = present::FileChooserTemplate(title, "", false);
        const HWND chooser = CreateDialogIndirectParam(nullptr, &layout, nullptr, NoDialogProc, 0);
        ASSERT_NE(chooser, nullptr);
        const HWND list = GetDlgItem(chooser, present::kChooserFilter);
        for (const std::string& type : types)
            SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.c_str()));
        for (const ClippedText& cut : CutComboItems(list))
            ADD_FAILURE() << Language() << " " << name << ": " << Describe(cut);
        SendMessage(list, CB_SETCURSEL, 0, 0);
        ShowWindow(chooser, SW_SHOW);
        win32test::Pump();
        Keep(chooser, "chooser_" + name);
        DestroyWindow(chooser);
    }
    static INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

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

// The file types a chooser offers show whole in its type list, as the chooser
// lays them out: those of the choosers the pages open, and the firmware file of
// every controller model.
TEST_P(TextsFit, EveryFileChooserShowsItsFileTypesWhole) {
    struct Opener {
        const char* name;
        int slot;
        const CPage& page;
        int control;
    };
    const Opener openers[] = {
        {"Firmware", kFirmwareUpdateSlot, FirmwareUpdatePage, IDC_FW_SELECT_FILE},
        {"Load_INI", kSyncSlot, SyncPage, IDC_LOAD_INI},
        {"Save_INI", kSyncSlot, SyncPage, IDC_SAVE_INI},
        {"Position_List", kPositionListSlot, PositionListPage, IDC_PL_LOAD},
    };
    for (const Opener& opener : openers) {
        SelectSlot(opener.slot);
        win32test::ResetModals();
        win32test::CancelFileDialog();
        win32test::Click(PageControl(opener.page, opener.control));
        AwaitWorker();
        const auto choosers = win32test::FileDialogs();
        ASSERT_EQ(choosers.size(), 1u) << opener.name;
        std::vector<std::string> types;
        for (const auto& [description, patterns] : choosers[0].request.filters) types.push_back(description);
        ExpectFileTypesWhole(choosers[0].request.title, types, opener.name);
    }
    for (const int model : {kTypePci, kTypePciExpress, kTypePalvex2009, kTypeCompact, kTypeMini, kTypeMiniRqj,
                            kTypeOstrel, kTypeDramel, kTypeUnknown}) {
        const std::string filter = FirmwareFilter(model);
        ExpectFileTypesWhole("", {filter.substr(0, filter.find('|'))}, "Firmware_" + std::to_string(model));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return kLanguageNames[info.param]; });

}  // namespace
}  // namespace velquin_present
