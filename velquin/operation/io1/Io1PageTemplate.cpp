/*
 * Builds the page's dialog template in memory instead of loading it from a resource. Fixed
 * controls come from one list; the numbered inputs, outputs and AUX channels are then appended by
 * loops that compute their positions from the channel number. The id tables from Io1PageIds.h link
 * both sides: entry i is placed here as channel i and addressed by the page under the same index.
 */
#include <string>

#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// Layout: the 24 digital inputs in three columns on top, the eight outputs and the
// relay below them, the AUX channels, then the two analog outputs with their sliders
// and the analog input.
win32::DialogTemplate Io1PageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
    constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | kVisible;
    // The automatic style toggles the mark before the click is reported, so the page's handlers
    // can read the new state from the box.
    constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP | kVisible;
    // SS_BITMAP is required: without it the control would not accept the bitmaps that ShowLed
    // sends.
    constexpr DWORD kLed = SS_BITMAP | kVisible;
    constexpr DWORD kText = SS_LEFT | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_IO1_PAGE);
    // This assignment replaces the whole list, so the loops that append have to follow it. The
    // order of items is also the tab order, which puts the output and AUX boxes after the analog
    // controls.
    page.items = {
        Item("Button", "Digital Inputs", IDC_IO_INPUT_GROUP, kGroup, 4, 2, 318, 122),
        Item("Button", "Poll digital inputs", IDC_IO_POLL_DIGITAL, kCheck, 10, 108, 104, 10),
        Item("Button", "Read digital inputs", IDC_IO_READ_DIGITAL, kPush, 214, 105, 100, 14),

        Item("Button", "Digital Outputs", IDC_IO_OUTPUT_GROUP, kGroup, 4, 126, 318, 56),
        Item("Button", "Relay", IDC_IO_RELAY, kCheck, 10, 152, 60, 10),
        Item("Button", "Set digital outputs", IDC_IO_SET_OUTPUTS, kPush, 10, 164, 96, 14),
        Item("Button", "Read back outputs", IDC_IO_READ_BACK, kPush, 112, 164, 96, 14),
        Item("Button", "Edit Labels", IDC_IO_EDIT_LABELS, kPush, 214, 164, 100, 14),

        Item("Button", "AUX I/O", IDC_IO_AUX_GROUP, kGroup, 4, 184, 318, 40),
        Item("Button", "Poll digital inputs", IDC_IO_POLL_AUX, kCheck, 10, 208, 104, 10),
        Item("Button", "Read digital inputs", IDC_IO_READ_AUX, kPush, 214, 206, 100, 14),

        Item("Button", "Analog I/O", IDC_STATIC, kGroup, 4, 226, 318, 78),
        Item("Static", "Analog out 0:", IDC_IO_ANALOG_OUT0_LABEL, kText, 10, 239, 52, 8),
        Item("Edit", "", IDC_IO_ANALOG_OUT0, kEdit, 64, 237, 30, 12),
        Item("msctls_trackbar32", "", IDC_IO_SLIDER0, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP | kVisible, 96, 236, 60, 14),
        Item("Button", "Logarithmic", IDC_IO_LOG0, kCheck, 158, 238, 54, 10),
        Item("Static", "Analog out 1:", IDC_IO_ANALOG_OUT1_LABEL, kText, 10, 255, 52, 8),
        Item("Edit", "", IDC_IO_ANALOG_OUT1, kEdit, 64, 253, 30, 12),
        Item("msctls_trackbar32", "", IDC_IO_SLIDER1, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP | kVisible, 96, 252, 60, 14),
        Item("Button", "Logarithmic", IDC_IO_LOG1, kCheck, 158, 254, 54, 10),
        Item("Button", "Set Output", IDC_IO_SET_ANALOG, kPush, 216, 234, 100, 12),
        Item("Button", "Set as Preset Value", IDC_IO_SET_PRESETS, kPush, 216, 248, 100, 12),
        Item("Button", "Read Output", IDC_IO_READ_ANALOG_OUT, kPush, 216, 262, 100, 12),
        Item("Button", "Read Preset", IDC_IO_READ_PRESETS, kPush, 216, 276, 100, 12),
        Item("Static", "Analog in 0:", IDC_IO_ANALOG_IN_LABEL, kText, 10, 273, 52, 8),
        Item("Static", "0", IDC_IO_ANALOG_IN, SS_RIGHT | kVisible, 64, 273, 30, 8),
        Item("msctls_progress32", "", IDC_IO_ANALOG_BAR, WS_BORDER | kVisible, 98, 272, 110, 10),
        Item("Button", "Poll analog inputs", IDC_IO_POLL_ANALOG, kCheck, 10, 288, 102, 10),
        Item("Button", "Read analog inputs", IDC_IO_READ_ANALOG, kPush, 114, 286, 96, 14),
    };

    for (int i = 0; i < kIo1InputCount; ++i) {
        // Columns of eight, filled downwards: input 10 is in column 1, row 2, so x = 10 + 104 =
        // 114 and y = 13 + 22 = 35.
        const int x = 10 + 104 * (i / 8);
        const int y = 13 + 11 * (i % 8);
        // "#183" names the picture by its resource number, the same as IDB_LED_OFF, so each LED
        // starts dark.
        page.items.push_back(Item("Static", "#183", kInputLedIds[i], kLed, x, y, 10, 10));
        page.items.push_back(Item("Static", std::to_string(i).c_str(), kInputNameIds[i], kText, x + 14, y + 1, 86, 8));
    }
    // Two rows of four: output 5 lands at x = 10 + 78 = 88 and y = 137 + 11 = 148.
    for (int i = 0; i < kIo1OutputCount; ++i)
        page.items.push_back(Item("Button", std::to_string(i).c_str(), kOutputIds[i], kCheck, 10 + 78 * (i % 4),
                                  137 + 11 * (i / 4), 76, 10));
    for (int i = 0; i < kIo1AuxCount; ++i) {
        // One channel takes 52 units: the LED, its number 12 further right and the output box at
        // 22. For channel 3, x is 166, with the number at 178 and the box at 188. The box has no
        // text because the number between them serves both.
        const int x = 10 + 52 * i;
        page.items.push_back(Item("Static", "#183", kAuxLedIds[i], kLed, x, 194, 10, 10));
        page.items.push_back(Item("Static", std::to_string(i).c_str(), kAuxTextIds[i], kText, x + 12, 195, 8, 8));
        page.items.push_back(Item("Button", "", kAuxOutputIds[i], kCheck, x + 22, 194, 12, 10));
    }
    return page;
}
