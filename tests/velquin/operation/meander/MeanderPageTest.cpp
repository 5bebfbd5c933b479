// The Meander page's own rules, as the user sees them: which options imply which,
// which controls a two-axis controller or different X and Y units leave usable, and
// the page's picture with its path pictures plain and swapped.

#include "MeanderFixture.h"
#include "velquin/support/PictureFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/settings/AxisSettings.h"
#include "win32/Canvas.h"

namespace meander_test {
namespace {

// Drives the Meander page by clicks and typed text, then checks its controls, MeanderSettings and
// the drawn pixels. Showing the page loads the settings into its controls, so the tests prepare
// settings, units and axis count before SelectSlot. The fixture's small grid and jumping clock let
// a started run finish at once unless step mode holds it. The picture tests further down render
// the whole main window and measure single controls inside that image.
class MeanderPage : public MeanderFixture {
protected:
    bool Enabled(int id) const { return ::IsWindowEnabled(Box(id)) != FALSE; }
};

TEST_F(MeanderPage, EndlessLoopImpliesReturnToStart) {
    SelectSlot(kMeanderSlot);
    win32test::Click(Box(IDC_ME_ENDLESS_LOOP));
    EXPECT_TRUE(Checked(IDC_ME_RETURN_TO_START));
    EXPECT_EQ(MeanderSettings.EndlessLoop, 1);
    EXPECT_EQ(MeanderSettings.MoveBackToStartPos, 1);

    // The rule works in both directions: clearing the return also clears the endless loop that
    // depends on it, in the control and in the setting.
    win32test::Click(Box(IDC_ME_RETURN_TO_START));
    EXPECT_FALSE(Checked(IDC_ME_ENDLESS_LOOP)) << "no endless loop without the return";
    EXPECT_EQ(MeanderSettings.EndlessLoop, 0);
    EXPECT_EQ(MeanderSettings.MoveBackToStartPos, 0);
}

TEST_F(MeanderPage, AStoredEndlessLoopShowsReturnToStartChecked) {
    MeanderSettings.EndlessLoop = 1;
    // A contradictory stored pair: showing the page must correct the setting itself, not just the
    // check mark.
    MeanderSettings.MoveBackToStartPos = 0;
    SelectSlot(kMeanderSlot);
    EXPECT_TRUE(Checked(IDC_ME_ENDLESS_LOOP));
    EXPECT_TRUE(Checked(IDC_ME_RETURN_TO_START));
    EXPECT_EQ(MeanderSettings.MoveBackToStartPos, 1);
}

TEST_F(MeanderPage, TheZControlsNeedThreeAxes) {
    const int zControls[] = {IDC_ME_COUNT_Z, IDC_ME_LEN_Z, IDC_ME_COUNT_Z_LABEL, IDC_ME_LEN_Z_LABEL, IDC_ME_LEN_Z_UNIT};
    for (int axes : {2, 3, 4}) {
        ReconnectTo(fenlo::sim::ConfigFromSpec({.axis_count = axes}));
        SelectSlot(kMeanderSlot);
        for (int id : zControls) EXPECT_EQ(Enabled(id), axes >= 3) << axes << " axes, control " << id;
        // A run's end enables the inputs again, still by the axis count.
        win32test::Click(Box(IDC_ME_START));
        WaitForEnd();
        for (int id : zControls) EXPECT_EQ(Enabled(id), axes >= 3) << axes << " axes after a run, control " << id;
    }
}

TEST_F(MeanderPage, SwappingNeedsTheSameUnitInXAndY) {
    // Made equal explicitly, so the test does not depend on the default units.
    AxisSettingsTable[1].Dimension = AxisSettingsTable[0].Dimension;
    SelectSlot(kMeanderSlot);
    EXPECT_TRUE(Enabled(IDC_ME_SWAP_XY));
    // Picks a unit that surely differs from X's: 1 becomes 2, and anything else becomes 1.
    AxisSettingsTable[1].Dimension = AxisSettingsTable[0].Dimension == 1 ? 2 : 1;
    // The unit changed while the page was already showing, so leave it and come back to have the
    // page apply the rule again.
    SelectSlot(kManualMoveSlot);
    SelectSlot(kMeanderSlot);
    EXPECT_FALSE(Enabled(IDC_ME_SWAP_XY));
}

TEST_F(MeanderPage, PositionBBelongsToTheUnidirectionalPattern) {
    MeanderSettings.Unidir = 0;
    SelectSlot(kMeanderSlot);
    EXPECT_FALSE(Enabled(IDC_ME_POS_B));
    win32test::Click(Box(IDC_ME_UNIDIRECTIONAL));
    EXPECT_TRUE(Enabled(IDC_ME_POS_B));
    // No focus change or Start follows; the setting must already hold the value after typing.
    win32test::TypeText(Box(IDC_ME_POS_B), "2,5");
    EXPECT_EQ(MeanderSettings.PosB, 2.5) << "taken at once, with a decimal comma";
    win32test::Click(Box(IDC_ME_STANDARD));
    EXPECT_FALSE(Enabled(IDC_ME_POS_B));
}

TEST_F(MeanderPage, StartLocksTheGridUntilTheRunEnds) {
    // Step mode keeps the run waiting before its first move. Without it the jumping clock could
    // end the run before the locked controls are checked.
    MeanderSettings.WaitForKey = 1;
    Start();
    for (int id : {IDC_ME_COUNT_X, IDC_ME_COUNT_Y, IDC_ME_LEN_X, IDC_ME_LEN_Y, IDC_RUN_PAUSE_MODE, IDC_RUN_STEP_MODE,
                   IDC_RUN_IO_MODE, IDC_RUN_IO_OPTIONS})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {IDC_ME_HALT, IDC_ME_CANCEL, IDC_ME_STEP, IDC_ME_RETURN_TO_START, IDC_ME_ENDLESS_LOOP})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(IDC_ME_STEP_BACK)) << "'<' is never enabled";
    // The run still waits for a step that never comes, so only the cancel lets WaitForEnd return.
    win32test::Click(Box(IDC_ME_CANCEL));
    WaitForEnd();
    for (int id : {IDC_ME_COUNT_X, IDC_ME_LEN_Y, IDC_RUN_STEP_MODE}) EXPECT_TRUE(Enabled(id)) << id;
    for (int id : {IDC_ME_HALT, IDC_ME_CANCEL, IDC_ME_STEP}) EXPECT_FALSE(Enabled(id)) << id;
}

// The page drawn with the real fonts.
class MeanderPicture : public PictureFixture<MeanderFixture> {
protected:
    // Rows of the picture that hold a long run of the path's colour: the lines of a
    // path drawn along X.
    static int LongRows(const win32::Canvas& canvas, const RECT& picture) {
        // Counts path-coloured pixels in each one-pixel-high strip; 30 or more make a long row. A
        // line along Y adds only its thickness to a row and stays below that, while a line along X
        // two pixels thick would count as two rows.
        int rows = 0;
        for (int y = picture.top; y < picture.bottom; ++y) {
            const RECT row{picture.left, y, picture.right, y + 1};
            if (win32::CountPixels(canvas, row, kPathColour) >= 30) ++rows;
        }
        return rows;
    }
    // Has to equal the colour the page draws its paths with, or the counts stay at zero.
    static constexpr COLORREF kPathColour = RGB(0, 0, 160);
};

TEST_F(MeanderPicture, ShowsThePathsPlainAndSwapped) {
    // Two axes, so that the same picture also shows the Z label greyed.
    ReconnectTo(fenlo::sim::ConfigFromSpec({.axis_count = 2}));
    // With different units the swap box would be disabled and the click below could not swap the
    // paths.
    AxisSettingsTable[1].Dimension = AxisSettingsTable[0].Dimension;
    MeanderSettings.SwapXY = 0;
    SelectSlot(kMeanderSlot);
    const win32::Canvas plain = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(plain, fenlo_test::ImagePath("meander-page.png")));
    for (int id : {IDC_ME_STANDARD_PICTURE, IDC_ME_UNIDIRECTIONAL_PICTURE})
        EXPECT_EQ(LongRows(plain, InRender(Box(id))), 4) << "four lines along X, picture " << id;
    const RECT countZ = InRender(Box(IDC_ME_COUNT_Z_LABEL));
    EXPECT_EQ(win32::CountPixels(plain, countZ, GetSysColor(COLOR_BTNTEXT)), 0) << "Z greyed with two axes";
    // Some grey pixels must be there, since a label not drawn at all would also pass the check
    // above.
    EXPECT_GT(win32::CountPixels(plain, countZ, GetSysColor(COLOR_GRAYTEXT)), 5);

    win32test::Click(Box(IDC_ME_SWAP_XY));
    // The first canvas holds the page as it was before the click, so the swapped state needs a new
    // rendering.
    const win32::Canvas swapped = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(swapped, fenlo_test::ImagePath("meander-page-swapped.png")));
    for (int id : {IDC_ME_STANDARD_PICTURE, IDC_ME_UNIDIRECTIONAL_PICTURE}) {
        EXPECT_EQ(LongRows(swapped, InRender(Box(id))), 0) << "the lines run along Y, picture " << id;
        // An empty picture has no long rows either; this count shows the paths are still drawn.
        EXPECT_GT(win32::CountPixels(swapped, InRender(Box(id)), kPathColour), 100) << id;
    }
}

}  // namespace
}  // namespace meander_test
