// The wizard's layouts as the user's screen gets them: the choice by screen width, the
// setting and the link boxes offered; the larger layouts' places; the WIZARD3 buttons
// by language and layout; and the folder label shortened to its layout's limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WizardFixture.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/UiTexts.h"
#include "installer/settings/SetupSettings.h"
#include "win32/SystemProfile.h"

// Named, so that its helpers stay apart from other files' in a unity batch.
namespace wizard_layout_test {
namespace {

using installertest::SectionLines;

// Names a parameterised test after its row's name field, so it serves each case struct that has
// one; ChoiceCase has none and uses ChoiceName instead. gtest accepts only letters, digits and
// underscores here, and two rows of one suite must not share a name. The suites have to spell out
// CaseName<PlacesCase> and the like, because the bare template gives gtest no type to deduce.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The screen heights that go with the widths.
int ScreenHeight(int width) { return width <= 640 ? 480 : width <= 800 ? 600 : width < 1280 ? 768 : 1024; }

// Base of the fixtures here: the parameterised ones add WithParamInterface for GetParam, and tests
// without a table use it directly through TEST_F.
class WizardLayoutFixture : public installertest::WizardFixture {
protected:
    // Starts the wizard on a screen of the given width. It returns void because gtest's ASSERT
    // macros only compile in void functions. The gui lines come before programInfo, the other way
    // round from WriteWizardDefinition, so that most callers can leave programInfo out.
    void StartOn(int screenWidth, const std::vector<SectionLines>& extra, const std::vector<std::string>& gui,
                 const std::vector<std::string>& programInfo = {}) {
        // The screen size and the definition must both be in place before StartWizard, since the
        // layout is chosen from them as the wizard loads. The height follows from the width: 1023
        // gets 768 and 1280 gets 1024.
        win32::SetScreenSize(screenWidth, ScreenHeight(screenWidth));
        WriteWizardDefinition(extra, programInfo, gui);
        ASSERT_EQ(StartWizard(), std::nullopt);
    }
};

// ---- The layout choice ------------------------------------------------------------------

struct ChoiceCase {
    int screenWidth;
    // The number written to the definition, not the layout that results: 1 on a 1280 screen ends
    // as layout 3.
    int setting;        // HIRESOLUTIONSCALE
    bool allLinkBoxes;  // all three link boxes and the all-users choice offered
    int layout;         // 0 design, 2 larger, 3 larger with 12-point texts
    bool programsBox;   // the Programs box is offered
};

// Builds the name from the three inputs, so {1024, 0, true, ...} becomes W1024Scale0AllLinkBoxes.
// A new row must differ from the others in at least one of them, or its name would be a duplicate;
// a different expected layout alone is not enough.
std::string ChoiceName(const ::testing::TestParamInfo<ChoiceCase>& info) {
    const ChoiceCase& c = info.param;
    return "W" + std::to_string(c.screenWidth) + "Scale" + std::to_string(c.setting) +
           (c.allLinkBoxes ? "AllLinkBoxes" : "TwoLinkBoxes");
}

class WizardLayoutChoiceTest : public WizardLayoutFixture, public ::testing::WithParamInterface<ChoiceCase> {};

// Each row writes its setting, starts the wizard and then checks the chosen layout twice: by the
// number left in the settings and by the places and fonts that only this layout has.
TEST_P(WizardLayoutChoiceTest, TheScreenWidthTheSettingAndTheLinkBoxesChooseTheLayout) {
    const ChoiceCase& c = GetParam();
    std::vector<SectionLines> extra;
    std::vector<std::string> gui = {"HIRESOLUTIONSCALE:" + std::to_string(c.setting)};
    if (c.allLinkBoxes) {
        // The three additions go together: a link for all users' desktop, the start menu box,
        // which makes the third link box, and the all-users choice. Rows without them expect that
        // choice to be hidden.
        extra.push_back({"LINKS", {"<PROGRAMFOLDER>\\Velquin.exe<LOCATION>DESKTOPALL<NAME>Velquin"}});
        gui.push_back("STARTMENUCHECKVISIBLE:1");
        gui.push_back("SHOWLINKCHANGEOPTION:1");
    }
    StartOn(c.screenWidth, extra, gui);
    installer::Wizard1Form& wizard = Wizard();
    // The start replaces the setting with the layout it chose, so the same field that was read
    // from the definition now holds 0, 2 or 3. With setting 1 at 1024 pixels it went in as 1 and
    // must come out as 2.
    EXPECT_EQ(installer::Setup.HIRESOLUTIONSCALE, c.layout);
    const bool larger = c.layout != 0;
    if (larger) {
        EXPECT_EQ(wizard.Width(), 9840);
    }
    // Places are in twips, 15 to a pixel: the larger layouts put the label 600 twips, or 40
    // pixels, further right. Layouts 2 and 3 share this place and differ in the font sizes checked
    // next.
    EXPECT_EQ(wizard.lblInstallPath.Left(), larger ? 3240 : 2640);
    // Exact comparison of floats is sound here, as 9.75 and 12 have exact binary values.
    EXPECT_EQ(wizard.lblInstallPath.GetFont().Size, c.layout == 3 ? 12.0f : 9.75f);
    EXPECT_EQ(wizard.chkDesktop.GetFont().Size, c.layout == 3 ? 12.0f : 9.75f);
    // The Programs box is missing in one row only, 640 pixels with all link boxes, where the
    // window cannot grow to hold a third box.
    EXPECT_EQ(Shows(wizard.chkPrograms), c.programsBox);
    EXPECT_EQ(Shows(wizard.chkAllUsers), c.allLinkBoxes);
}

// clang-format off
const ChoiceCase kChoices[] = {
    // Under 1024 pixels the design layout, whatever the setting ...
    {640, 1, false, 0, true},  {640, 3, false, 0, true},
    {800, 1, false, 0, true},  {800, 2, false, 0, true},
    {1023, 1, false, 0, true}, {1023, 3, false, 0, true},
    // ... unless all three link boxes and the all-users choice need the room: above
    // 775 pixels the larger window, at 640 the Programs box goes instead.
    {640, 1, true, 0, false},  {800, 1, true, 2, true}, {1023, 3, true, 2, true},
    // From 1024 pixels: automatic gives 2 at 1024 and 3 above; 2 and 3 are kept; 0
    // keeps the design layout until the link boxes need the room.
    {1024, 0, false, 0, true}, {1024, 1, false, 2, true}, {1024, 2, false, 2, true}, {1024, 3, false, 3, true},
    {1024, 0, true, 2, true},
    {1280, 0, false, 0, true}, {1280, 1, false, 3, true}, {1280, 2, false, 2, true}, {1280, 3, false, 3, true},
    {1280, 0, true, 2, true},  {1280, 1, true, 3, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Screens, WizardLayoutChoiceTest, ::testing::ValuesIn(kChoices), ChoiceName);

// ---- The larger layouts' places -------------------------------------------------------

struct PlacesCase {
    const char* name;
    int screenWidth;
    // 1 stands for Windows 7 and 0 for Vista, which are versions 6.1 and 6.0.
    DWORD windowsMinor;  // of Windows 6
    // In twips. The Vista rows are 15 higher than the Windows 7 rows in all four values, which is
    // one pixel, and the styled buttons stand 25 below the design set in each row.
    int formHeight, shapeHeight, buttonTop, styledButtonTop;
};

class WizardLargerLayoutTest : public WizardLayoutFixture, public ::testing::WithParamInterface<PlacesCase> {};

// Checks the places both larger layouts share against fixed numbers, then those that change with
// 12-point texts, and last the real window in pixels. No setting is passed, so the screen width
// alone separates layout 2 from layout 3.
TEST_P(WizardLargerLayoutTest, TheLargerWindowMovesThePageRightAndTheButtonsDown) {
    const PlacesCase& c = GetParam();
    // The version has to be changed before the start, because the heights are worked out from it
    // while the wizard loads.
    win32::EditSystemProfile([&](win32::SystemProfile& p) { p.version->minor = c.windowsMinor; });
    StartOn(c.screenWidth, {}, {});
    installer::Wizard1Form& wizard = Wizard();
    EXPECT_EQ(wizard.Height(), c.formHeight);
    EXPECT_EQ(wizard.Shape1.Bounds().left, 3000);
    EXPECT_EQ(wizard.Shape1.Bounds().right, 3000 + 6795);
    // The expected height is compared with the bottom edge, which is the same number only while
    // the shape begins at the top of the form.
    EXPECT_EQ(wizard.Shape1.Bounds().bottom, c.shapeHeight);
    EXPECT_EQ(wizard.imgLeft.Width(), 2999);
    EXPECT_EQ(wizard.imgLeft.Height(), 5592);
    EXPECT_EQ(wizard.imgSmall.Left(), 8420);
    EXPECT_EQ(wizard.lblChangeSelFolder.Left(), 7750);
    EXPECT_EQ(wizard.cmdGoEnd.Left(), 7180);
    EXPECT_EQ(wizard.cmdGoNext.Left(), 8480);
    EXPECT_EQ(wizard.cmdFinish.Left(), 8480);
    for (const forms::Control* button : {&wizard.cmdGoEnd, &wizard.cmdGoNext, &wizard.cmdGoBack, &wizard.cmdFinish})
        EXPECT_EQ(button->Top(), c.buttonTop);
    EXPECT_EQ(wizard.cmdGoNext2.Top(), c.styledButtonTop);
    EXPECT_EQ(wizard.NewProgressBar.Left(), 3240);
    EXPECT_EQ(wizard.NewProgressBar.Width(), 5175);
    // The percentage stands 105 twips, or 7 pixels, after the end of the bar: 3240 + 5175 + 105 =
    // 8520. Moving or widening the bar has to move this label too.
    EXPECT_EQ(wizard.lblNewProgPercent.Left(), 3240 + 5175 + 105);
    EXPECT_EQ(wizard.txtInfoText.Width(), 5920);
    EXPECT_EQ(wizard.chkReboot.Width(), 5935);
    EXPECT_EQ(wizard.InfoAgree.Top(), 4280);
    EXPECT_EQ(wizard.InfoDisagree.Top(), 4880);
    // Stands for layout 3, which holds because the rows use only 1024 and 1280 pixels. The larger
    // font needs taller labels, 335 instead of 255 twips, so what follows moves down and the
    // information text gives up 100 of its height.
    const bool twelve = c.screenWidth > 1024;
    EXPECT_EQ(wizard.InfoAgree.Width(), twelve ? 6315 : 5915);
    EXPECT_EQ(wizard.txtInfoText.Height(), twelve ? 3075 : 3175);
    EXPECT_EQ(wizard.lblInstallPath.Top(), twelve ? 1900 : 1800);
    EXPECT_EQ(wizard.lblInstallPath.Height(), twelve ? 335 : 255);
    EXPECT_EQ(wizard.lblChangeSelFolder.Top(), twelve ? 2250 : 2055);
    EXPECT_EQ(wizard.lblMoreInstructions.Top(), twelve ? 2790 : 2490);
    EXPECT_EQ(wizard.chkReadme.Top(), twelve ? 2230 : 2160);
    EXPECT_EQ(wizard.lblMainTitle.GetFont().Size, 13.5f) << "the title keeps its size";
    // The window is as large as the layout says.
    RECT window{};
    GetWindowRect(wizard.hWnd(), &window);
    // 9840 twips are 656 pixels. The height is a whole-number division that drops the rest: 6800 /
    // 15 gives 453 and 6815 / 15 gives 454.
    EXPECT_EQ(window.right - window.left, 9840 / 15);
    EXPECT_EQ(window.bottom - window.top, c.formHeight / 15);
    // With 656 pixels the left edge is 184 on a 1024 screen and 312 on a 1280 screen. A window
    // centred before it was enlarged would stand further right.
    EXPECT_EQ(window.left, (c.screenWidth - 9840 / 15) / 2) << "centred with its larger size";
}

const PlacesCase kPlaces[] = {
    {"Layout2OnWindows7", 1024, 1, 6800, 5580, 5685, 5710},
    {"Layout2OnVista", 1024, 0, 6815, 5595, 5700, 5725},
    {"Layout3OnWindows7", 1280, 1, 6800, 5580, 5685, 5710},
    {"Layout3OnVista", 1280, 0, 6815, 5595, 5700, 5725},
};

INSTANTIATE_TEST_SUITE_P(Layouts, WizardLargerLayoutTest, ::testing::ValuesIn(kPlaces), CaseName<PlacesCase>);

// The other languages of layout 3 have the disagree option at 4880; Dutch moves it 100 twips down
// and leaves the agree option where it was.
TEST_F(WizardLayoutFixture, DutchInLayoutThreeMovesTheDisagreeOptionFurtherDown) {
    StartOn(1280, {}, {"USELANGUAGE:DUTCH"});
    EXPECT_EQ(Wizard().InfoDisagree.Top(), 4980);
    EXPECT_EQ(Wizard().InfoAgree.Top(), 4280);
}

// ---- The option boxes -------------------------------------------------------------------

struct BoxesCase {
    const char* name;
    int screenWidth;
    const char* language;
    std::vector<std::string> gui;  // besides the all-users choice
    int choiceTop, choiceHeight;   // chkAllUsers
    // The length of the list is checked as well as the numbers, so an empty list means that no
    // link box may show.
    std::vector<int> linkTops;     // of the shown link boxes, in order
};

class WizardOptionBoxesTest : public WizardLayoutFixture, public ::testing::WithParamInterface<BoxesCase> {};

// In these rows the first link box stands 480 twips below the choice and each further one 480
// below the last: 3280, then 3760, 4240 and 4720. German in layout 3 has a choice 590 high instead
// of 495, and its first box stands 620 below: 3480, then 4100.
TEST_P(WizardOptionBoxesTest, TheChoiceAndTheLinkBoxesStackUnderTheFolder) {
    const BoxesCase& c = GetParam();
    std::vector<std::string> gui = c.gui;
    gui.push_back("SHOWLINKCHANGEOPTION:1");
    gui.push_back(std::string("USELANGUAGE:") + c.language);
    StartOn(c.screenWidth, {{"LINKS", {"<PROGRAMFOLDER>\\Velquin.exe<LOCATION>DESKTOPALL<NAME>Velquin"}}}, gui);
    const installer::Wizard1Form& wizard = Wizard();
    ASSERT_TRUE(Shows(wizard.chkAllUsers));
    EXPECT_EQ(wizard.chkAllUsers.Value(), 1);
    EXPECT_EQ(wizard.chkAllUsers.Top(), c.choiceTop);
    EXPECT_EQ(wizard.chkAllUsers.Height(), c.choiceHeight);
    std::vector<int> tops;
    for (const forms::CheckBox* box : {&wizard.chkPrograms, &wizard.chkStartMenu, &wizard.chkDesktop})
        if (Shows(*box)) tops.push_back(box->Top());
    // Only the tops of the visible boxes are gathered, in the order Programs, start menu, desktop.
    // One comparison thus covers number, order and places, but not which box holds a place:
    // dropping Programs at 640 pixels gives the same tops as the design layout's usual two boxes.
    EXPECT_EQ(tops, c.linkTops);
}

// Tops: the choice at 2880 (design) or 3280, the link boxes 240 below their own places
// (580 in layout 3 in other languages), all moved by 360, 200 or -140 by how many show.
const BoxesCase kBoxes[] = {
    {"DesignTwoLinks", 800, "ENGLISH", {}, 3080, 495, {3560, 4040}},
    {"DesignOneLink", 800, "ENGLISH", {"DESKTOPCHECKVISIBLE:0"}, 3080, 495, {3560}},
    {"DesignNoLink", 800, "ENGLISH", {"DESKTOPCHECKVISIBLE:0", "PROGRAMSCHECKVISIBLE:0"}, 3240, 495, {}},
    {"LayoutTwoTwoLinks", 1024, "ENGLISH", {}, 3280, 495, {3760, 4240}},
    {"LayoutTwoThreeLinks", 1024, "ENGLISH", {"STARTMENUCHECKVISIBLE:1"}, 3280, 495, {3760, 4240, 4720}},
    {"LayoutTwoOneLink", 1024, "ENGLISH", {"PROGRAMSCHECKVISIBLE:0"}, 3480, 495, {3960}},
    {"LayoutThreeEnglish", 1280, "ENGLISH", {}, 3280, 495, {3760, 4240}},
    {"LayoutThreeGerman", 1280, "GERMAN", {}, 3480, 590, {4100, 4580}},
    // Three link boxes at 640 pixels: the Programs box goes, the design layout stays.
    {"NarrowScreenDropsPrograms", 640, "ENGLISH", {"STARTMENUCHECKVISIBLE:1"}, 3080, 495, {3560, 4040}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, WizardOptionBoxesTest, ::testing::ValuesIn(kBoxes), CaseName<BoxesCase>);

// ---- The WIZARD3 buttons -------------------------------------------------------------

struct ButtonsCase {
    const char* name;
    // The type asked for. WIZARD4, WIZARD5 and WIZARD6 are all stored as WIZARD3 after the start,
    // so the variant can be told only from the pictures, captions and styles of the buttons.
    const char* guiType;
    const char* language;  // USELANGUAGE
    int screenWidth;
    int cancelLeft, nextLeft, width, top;
    bool pictures;  // WIZARD4 and WIZARD6 buttons have none
};

class WizardButtonSetTest : public WizardLayoutFixture, public ::testing::WithParamInterface<ButtonsCase> {};

// Widening by L moves Next left by L and Cancel by 2L, so the right edge of Next and the gap
// between the two stay fixed. German in the design layout has L = 200: Cancel 5240, Next 6760,
// width 1415. Next still ends at 8175, as in English, and the gap is still 105; in the larger
// layouts these are 9615 and 185.
TEST_P(WizardButtonSetTest, TheButtonsWidenAndMoveLeftForTheLanguage) {
    const ButtonsCase& c = GetParam();
    StartOn(c.screenWidth, {}, {std::string("GUITYPE:") + c.guiType, std::string("USELANGUAGE:") + c.language});
    installer::Wizard1Form& wizard = Wizard();
    ASSERT_EQ(installer::Setup.GUITYPE, "WIZARD3");
    // Back shares the place of Cancel, and OK that of Next, so only one of each pair should show
    // at a time; on the first page these are Cancel and Next.
    for (const forms::CommandButton* button : {&wizard.cmdGoEnd2, &wizard.cmdGoBack2}) {
        EXPECT_EQ(button->Left(), c.cancelLeft);
    }
    for (const forms::CommandButton* button :
         {&wizard.cmdGoEnd2, &wizard.cmdGoBack2, &wizard.cmdGoNext2, &wizard.cmdFinish2}) {
        EXPECT_EQ(button->Width(), c.width);
        EXPECT_EQ(button->Top(), c.top);
        EXPECT_EQ(button->Picture().Empty(), !c.pictures);
    }
    EXPECT_EQ(wizard.cmdGoNext2.Left(), c.nextLeft);
    EXPECT_EQ(wizard.cmdFinish2.Left(), c.nextLeft);
    EXPECT_TRUE(Shows(wizard.cmdGoEnd2));
    EXPECT_TRUE(Shows(wizard.cmdGoNext2));
    EXPECT_FALSE(Shows(wizard.cmdGoBack2));
    EXPECT_FALSE(Shows(wizard.cmdGoNext)) << "the design set is hidden";
    const std::string back = installer::UiText(installer::UI_TEXT_BACK);
    const std::string next = installer::UiText(installer::UI_TEXT_NEXT);
    const std::string ok = installer::UiText(installer::UI_TEXT_SUCCESS_OK);
    // True for the design layout. The width is enough to tell, as no row passes a setting or asks
    // for all the link boxes.
    const bool zero = c.screenWidth < 1024;
    if (c.pictures) {
        EXPECT_EQ(wizard.cmdGoBack2.Caption(), back);
        EXPECT_EQ(wizard.cmdGoNext2.Caption(), next);
        // OK carries two trailing spaces only in the styles with pictures; the plain styles show
        // the bare text.
        EXPECT_EQ(wizard.cmdFinish2.Caption(), ok + "  ");
        // 0 is a picture on the left of the caption and 1 on the right; 2 is what all five entries
        // hold in the plain styles. Entry 2 belongs to Cancel and entry 3 to Next.
        const std::int16_t styles[5] = {0, 1, 0, 1, 2};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(wizard.ButtonStyles[i], styles[i]);
    } else {
        // Without a picture the arrow is part of the caption, as "<- " in the design layout and "<
        // " in the larger ones; Next has it mirrored at its end.
        EXPECT_EQ(wizard.cmdGoBack2.Caption(), (zero ? "<- " : "< ") + back);
        EXPECT_EQ(wizard.cmdGoNext2.Caption(), next + (zero ? " ->" : " >"));
        EXPECT_EQ(wizard.cmdFinish2.Caption(), ok);
        for (const std::int16_t style : wizard.ButtonStyles) EXPECT_EQ(style, 2);
    }
    EXPECT_EQ(wizard.cmdGoEnd2.Caption(), installer::UiText(installer::UI_TEXT_CANCEL));
}

// Left of Cancel and Back: 5640 - 2L (design) or 7000 - 2L; Next and OK: 6960 - L or
// 8400 - L; width 1215 + L.
const ButtonsCase kButtonSets[] = {
    {"EnglishDesign", "WIZARD3", "ENGLISH", 800, 5640, 6960, 1215, 4775, true},
    {"GermanDesign", "WIZARD3", "GERMAN", 800, 5240, 6760, 1415, 4775, true},
    {"EnglishLarger", "WIZARD3", "ENGLISH", 1024, 6600, 8200, 1415, 5710, true},
    {"GermanLayoutThree", "WIZARD5", "GERMAN", 1280, 6200, 8000, 1615, 5710, true},
    {"ItalianLarger", "WIZARD3", "ITALIAN", 1024, 5600, 7700, 1915, 5710, true},
    {"KoreanLayoutThree", "WIZARD3", "KOREAN", 1280, 4600, 7200, 2415, 5710, true},
    {"RussianDesign", "WIZARD3", "RUSSIAN", 800, 4840, 6560, 1615, 4775, true},
    {"PlainEnglishDesign", "WIZARD4", "ENGLISH", 800, 5640, 6960, 1215, 4775, false},
    {"PlainGermanLarger", "WIZARD6", "GERMAN", 1024, 6600, 8200, 1415, 5710, false},
};

INSTANTIATE_TEST_SUITE_P(Languages, WizardButtonSetTest, ::testing::ValuesIn(kButtonSets), CaseName<ButtonsCase>);

// ---- The language fonts ----------------------------------------------------------------

struct FontCase {
    const char* name;
    const char* language;
    int screenWidth;
    const char* guiType;
    int charset;
    // Sizes in points. The last one is compared in the WIZARD1 rows too, although that style shows
    // cmdGoNext and not cmdGoNext2.
    float title, instructions, link, boxes, styledNext;
};

class WizardLanguageFontTest : public WizardLayoutFixture, public ::testing::WithParamInterface<FontCase> {};

// The language decides the character set, and for some languages the sizes; layout 3 then sets its
// 12 points over most of them. In traditional Chinese the instructions go from 14 to 12 in layout
// 3, while the title stays at 16.
TEST_P(WizardLanguageFontTest, AsianAndCyrillicTextsGetTheirLanguagesFont) {
    const FontCase& c = GetParam();
    StartOn(c.screenWidth, {}, {std::string("GUITYPE:") + c.guiType, std::string("USELANGUAGE:") + c.language});
    const installer::Wizard1Form& wizard = Wizard();
    EXPECT_EQ(wizard.GetFont().Charset, c.charset) << "the form";
    EXPECT_EQ(wizard.lblMainTitle.GetFont().Charset, c.charset);
    EXPECT_EQ(wizard.lblMainTitle.GetFont().Size, c.title);
    EXPECT_EQ(wizard.lblMainInstructions.GetFont().Size, c.instructions);
    EXPECT_EQ(wizard.lblChangeSelFolder.GetFont().Size, c.link);
    EXPECT_TRUE(wizard.lblChangeSelFolder.GetFont().Underline) << "the link stays a link";
    // The casts give the list a single element type, since the option button is not a check box
    // and the type of a braced list cannot be deduced from mixed pointers.
    for (const forms::Control* box : {static_cast<const forms::Control*>(&wizard.chkDesktop),
                                      static_cast<const forms::Control*>(&wizard.chkAllUsers),
                                      static_cast<const forms::Control*>(&wizard.InfoAgree)}) {
        EXPECT_EQ(box->GetFont().Charset, c.charset);
        EXPECT_EQ(box->GetFont().Size, c.boxes);
    }
    EXPECT_EQ(wizard.cmdGoNext2.GetFont().Size, c.styledNext);
}

const FontCase kFonts[] = {
    {"English", "ENGLISH", 800, "WIZARD3", 0, 13.5f, 9.75f, 9.75f, 9.75f, 10},
    {"KoreanDesign", "KOREAN", 800, "WIZARD3", 129, 13.5f, 12, 9.75f, 12, 12},
    {"JapaneseLayoutThree", "JAPANESE", 1280, "WIZARD3", 128, 13.5f, 12, 12, 12, 12},
    // Chinese (traditional) draws some texts larger still, until layout 3's 12 points.
    {"ChineseDesign", "CHINESE-TRAD", 800, "WIZARD1", 136, 16, 14, 12, 12, 8},
    {"ChineseLayoutThree", "CHINESE-TRAD", 1280, "WIZARD1", 136, 16, 12, 12, 12, 12},
    // Russian keeps its sizes: only the character set changes.
    {"RussianDesign", "RUSSIAN", 800, "WIZARD3", 204, 13.5f, 9.75f, 9.75f, 9.75f, 10},
};

INSTANTIATE_TEST_SUITE_P(Languages, WizardLanguageFontTest, ::testing::ValuesIn(kFonts), CaseName<FontCase>);

// ---- The folder label ------------------------------------------------------------------

struct LabelCase {
    const char* name;
    int screenWidth;
    const char* language;
    std::string folder;  // chosen through Change...
    std::string shown;
};

const std::string k40 = "Stage Controllers And Their Programs 2026";  // 41 characters
// Drops the final 6 of the year. After the 17 characters of "C:\Program Files\" the path has
// exactly 57, the length on which the label rows are worked out. It must stay below k40, because
// these strings are initialised in the order they are written.
const std::string k40Name = k40.substr(0, 40);

class WizardFolderLabelTest : public WizardLayoutFixture, public ::testing::WithParamInterface<LabelCase> {};

// Only the caption is shortened. RealCaption has to keep the chosen folder whole, so that the dots
// never become part of a path.
TEST_P(WizardFolderLabelTest, ALongFolderIsShortenedToTheLayoutsLimit) {
    const LabelCase& c = GetParam();
    StartOn(c.screenWidth, {}, {std::string("USELANGUAGE:") + c.language});
    // Writing a file into the folder makes it exist on the test machine before it is chosen.
    machine_.WriteFile(c.folder + "\\keep.txt", "");
    ASSERT_EQ(ChooseFolder(c.folder), std::nullopt);
    EXPECT_EQ(Wizard().lblInstallPath.Caption(), c.shown);
    EXPECT_EQ(Wizard().RealCaption, c.folder) << "the full folder is kept";
}

// Three different lengths, so that it is clear which name is the longest. With "D:\" and the
// separators the path has 80 characters, 28 over the design limit of 52.
const std::string kA35(35, 'a'), kB25(25, 'b'), kC15(15, 'c');

// A single long name that is n characters over the limit loses n - 1 of them and gains three dots,
// so the result may still be over: 57 characters become 56 at limit 52, 60 at limit 56 and 52 at
// limit 48. The last row has 49 characters and is left alone.
const LabelCase kLabels[] = {
    // 57 characters: limit 52 cuts 5 (36 characters of the name are kept) ...
    {"DesignCutsTheLongName", 800, "ENGLISH", "C:\\Program Files\\" + k40Name,
     "C:\\Program Files\\" + k40Name.substr(0, 36) + "..."},
    // ... limit 56 cuts 1, which only adds the dots, and stays longer than the limit ...
    {"LayoutTwoOnlyAddsDots", 1024, "ENGLISH", "C:\\Program Files\\" + k40Name,
     "C:\\Program Files\\" + k40Name + "..."},
    // ... limit 48 cuts 9.
    {"LayoutThreeCutsMore", 1280, "ENGLISH", "C:\\Program Files\\" + k40Name,
     "C:\\Program Files\\" + k40Name.substr(0, 32) + "..."},
    {"GermanIsShortenedToo", 800, "GERMAN", "C:\\Program Files\\" + k40Name,
     "C:\\Program Files\\" + k40Name.substr(0, 36) + "..."},
    {"JapaneseIsNeverShortened", 800, "JAPANESE", "C:\\Program Files\\" + k40Name, "C:\\Program Files\\" + k40Name},
    {"RussianIsNeverShortened", 1280, "RUSSIAN", "C:\\Program Files\\" + k40Name, "C:\\Program Files\\" + k40Name},
    // Three long names: the longest gives 26 and the next the rest; the second pass
    // cuts the second name again.
    {"ThreeLongNames", 800, "ENGLISH", "D:\\" + kA35 + "\\" + kB25 + "\\" + kC15,
     "D:\\" + kA35.substr(0, 10) + "...\\" + kB25.substr(0, 20) + "...\\" + kC15},
    {"ShortEnoughStays", 800, "ENGLISH", "D:\\Tools\\" + k40Name, "D:\\Tools\\" + k40Name},
};

INSTANTIATE_TEST_SUITE_P(Folders, WizardFolderLabelTest, ::testing::ValuesIn(kLabels), CaseName<LabelCase>);

// Covers the other way a folder reaches the label: from the definition at load, without the Change
// link. The folder has to be read before the start to size the name, and the fallback is used only
// for that count while the value is still empty.
TEST_F(WizardLayoutFixture, TheDefaultFolderIsShortenedAtLoad) {
    // A 57-character default folder: the name loses its last 4 characters to "...".
    const std::string base = installer::StartChecks.ProgramFilesFolder.empty()
                                 ? std::string("C:\\Program Files (x86)")
                                 : installer::StartChecks.ProgramFilesFolder;
    // Fills the path up to 57 characters, the 1 being the separator. A base of 22 characters, such
    // as "C:\Program Files (x86)", leaves 34 for the name. One shorter than 16 would need more
    // than the 40 there are, which the size check below catches.
    const std::string name = k40Name.substr(0, 57 - base.size() - 1);
    StartOn(800, {}, {}, {"INITIALFOLDER:" + name});
    // Built from the value as it is after the start, which may differ from the one used for the
    // count; the size check shows that both had the same length.
    const std::string folder = installer::StartChecks.ProgramFilesFolder + "\\" + name;
    ASSERT_EQ(folder.size(), 57u);
    // 5 over the limit of 52, so 53 characters are kept and the dots make 56, just as for a folder
    // chosen by the user.
    EXPECT_EQ(Wizard().lblInstallPath.Caption(), folder.substr(0, 57 - 4) + "...");
    EXPECT_EQ(Wizard().RealCaption, folder);
}

}  // namespace
}  // namespace wizard_layout_test
