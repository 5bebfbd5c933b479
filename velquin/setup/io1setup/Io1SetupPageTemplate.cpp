/*
 * Draws the two block pictures and builds the I/O1 page's dialog around the id tables in
 * Io1SetupPageIds.h. The pictures are registered under the numbers that the page loads when its
 * dialog starts. Each control's position is computed from its block, input or output index, so the
 * tables' order is also the order on screen.
 */
#include "velquin/resources/Picture.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/io1setup/Io1SetupPageIds.h"
#include "win32/Windows.h"

#include <string>

namespace {

constexpr const char* kBlockNames[kIo1Blocks] = {"[00 - 03]", "[04 - 07]", "[08 - 11]",
                                                 "[12 - 15]", "[16 - 19]", "[20 - 23]"};

// A supply bar at the top or a ground bar at the bottom, joined by the resistor
// to the input's wire.
Picture BlockPicture(int id, bool pullUp) {
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    constexpr COLORREF kResistor = RGB(224, 128, 0);
    Picture picture(id, 32, 24, kWhite);
    picture.Fill(6, pullUp ? 1 : 21, 20, 2, kBlack);
    // The vertical wire comes before the resistor, which is painted over its middle.
    picture.Fill(15, 1, 2, 22, kBlack);
    picture.Fill(12, pullUp ? 4 : 11, 8, 9, kResistor).Frame(12, pullUp ? 4 : 11, 8, 9, kBlack);
    // The input's wire leaves on the side away from the bar: below the resistor for pull-up, above
    // it for pull-down.
    picture.Fill(17, pullUp ? 18 : 5, 13, 2, kBlack);
    return picture;
}

}  // namespace

void RegisterIo1SetupPageBitmaps() {
    BlockPicture(kIo1PullUpBitmap, true).Register();
    BlockPicture(kIo1PullDownBitmap, false).Register();
}

// Layout: the six blocks with their radios and pictures on the left, the 24
// inversion boxes in three columns on the right, the output presets below, the
// buttons at the bottom.
win32::DialogTemplate Io1SetupPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kBox = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    // These buttons start disabled, unlike those made with kButton.
    constexpr DWORD kAction = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | WS_DISABLED | kVisible;
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | kVisible;
    // Static, so that the pointer handed to Item stays valid after the function returns. The text
    // "#295" names the bitmap by number; OnRadiosShown later sets the picture that fits the
    // radios.
    static const std::string pullDownPicture = "#" + std::to_string(kIo1PullDownBitmap);

    win32::DialogTemplate page = BlankPageTemplate(IDD_IO1_SETUP_PAGE);
    page.items = {
        Item("Button", "IO1 Card Setup", -1, BS_GROUPBOX | kVisible, 4, 4, 318, 262),
        Item("Static", "Pull Up/Pull Down Blocks:", IDC_IO1_BLOCKS_LABEL, kVisible, 12, 18, 120, 8),
        Item("Static", "Input Inversion:", IDC_IO1_INVERSION_LABEL, kVisible, 156, 18, 120, 8),
        Item("Static", "Output Preset to HIGH:", IDC_IO1_PRESET_LABEL, kVisible, 12, 196, 120, 8),
    };
    for (int k = 0; k < kIo1Blocks; ++k) {
        const int y = 32 + k * 26;
        page.items.push_back(Item("Static", kBlockNames[k], -1, kVisible, 12, y + 4, 36, 8));
        // WS_GROUP here and on the picture after "PD" encloses just these two radios. Without it,
        // choosing one block's radio would clear those of other blocks.
        page.items.push_back(Item("Button", "PU", kIo1BlockRadios[k].pullUp,
                                  BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | kVisible, 50, y + 3, 26, 10));
        page.items.push_back(
            Item("Button", "PD", kIo1BlockRadios[k].pullDown, BS_AUTORADIOBUTTON | kVisible, 78, y + 3, 26, 10));
        page.items.push_back(Item("Static", pullDownPicture.c_str(), IDC_IO1_BLOCK_PICTURE + k,
                                  SS_BITMAP | WS_GROUP | kVisible, 108, y, 22, 16));
    }
    // Eight boxes to a column: input 10 is in the second column, third row, at x = 210, y = 68.
    for (int i = 0; i < kIo1Inputs; ++i)
        page.items.push_back(
            Item("Button", "-", kIo1InversionBoxes[i], kBox, 156 + (i / 8) * 54, 32 + (i % 8) * 18, 52, 10));
    // Four boxes to a row: output 5 is in the second row, at x = 88, y = 226.
    for (int j = 0; j < kIo1Outputs; ++j)
        page.items.push_back(
            Item("Button", "-", kIo1PresetBoxes[j], kBox, 12 + (j % 4) * 76, 210 + (j / 4) * 16, 72, 10));
    page.items.push_back(Item("Button", "Read", IDC_IOCARD_READ, kAction, 8, 274, 56, 14));
    page.items.push_back(Item("Button", "Write", IDC_IOCARD_WRITE, kAction, 68, 274, 56, 14));
    page.items.push_back(Item("Button", "Write and Store", IDC_IOCARD_STORE, kAction, 128, 274, 64, 14));
    page.items.push_back(Item("Button", "Clear to Zero", IDC_IOCARD_CLEAR, kButton, 200, 274, 58, 14));
    page.items.push_back(Item("Button", "Edit Labels", IDC_IOCARD_EDIT_LABELS, kButton, 262, 274, 58, 14));
    return page;
}
