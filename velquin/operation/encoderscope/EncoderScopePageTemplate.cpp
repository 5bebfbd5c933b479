/*
 * Builds in code the dialog templates of the encoder signal page and of its amplitude window, and
 * draws that window's icon pixel by pixel. Both templates are returned by value with positions in
 * dialog units, and the control ids come from the ids header. Registration covers only the
 * amplitude window; the page's template is handed out by its own function.
 */
#include "velquin/operation/encoderscope/EncoderScopePageIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

namespace {

constexpr DWORD kVisible = WS_VISIBLE;
// An auto check box toggles itself on a click and does not clear its neighbours, so "<", "STOP"
// and ">" exclude each other only if the page's code unchecks them.
constexpr DWORD kPushBox = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
constexpr DWORD kValue = SS_RIGHT | SS_NOPREFIX | kVisible;
constexpr DWORD kStatus = SS_CENTER | SS_NOPREFIX | WS_BORDER | kVisible;

constexpr int kColumnWidth = 104;
// Leaves a gap of 4 between columns: they start at x = 2, 110 and 218, and the last ends at 322.
constexpr int kColumnStep = 108;
constexpr int kRowHeight = 11;
constexpr int kValuesTop = 120;

// Labels of the value statics, in the order of the rows.
constexpr const char* kValueLabels[] = {
    "HW Count:", "Amplitude:", "Sine:", "Cosine:", "Sine Offset:", "Cos Offset:", "Cos Ampl.:"};

}  // namespace

// Layout: one column per channel: title, plot, values, status, then the buttons.
win32::DialogTemplate EncoderScopePageTemplate() {
    win32::DialogTemplate page = BlankPageTemplate(IDD_ENCODER_SCOPE_PAGE);
    for (int channel = 0; channel < kEncoderChannels; ++channel) {
        const EncoderChannelIds& ids = kEncoderChannelIds[channel];
        const int x = 2 + kColumnStep * channel;
        auto& items = page.items;
        items.push_back(Item("Static", "Encoder", ids.title, SS_NOPREFIX | kVisible, x, 2, kColumnWidth, 9));
        // Without kVisible the box stays hidden and only marks the plot's area, y 11 to 115, above
        // the values at 120.
        items.push_back(Item("Button", "", ids.plot, BS_GROUPBOX, x, 11, kColumnWidth, 104));
        // Must keep the order and length of kValueLabels, since one row index reads both; an id
        // without a label would read past the end of the labels.
        const int values[] = {ids.hwCount,    ids.amplitude,    ids.sine,      ids.cosine,
                              ids.sineOffset, ids.cosineOffset, ids.cosineGain};
        for (int row = 0; row < static_cast<int>(std::size(values)); ++row) {
            const int y = kValuesTop + kRowHeight * row;
            items.push_back(Item("Static", kValueLabels[row], IDC_STATIC, kVisible, x, y, 48, 9));
            items.push_back(Item("Static", "", values[row], kValue, x + 50, y, 52, 9));
        }
        // The 7 is the number of value rows, so another row must raise it too. Now noise lies at
        // 120 + 77 + 2 = 199, status at 214, options at 230 and jogs at 248.
        const int noiseRow = kValuesTop + kRowHeight * 7 + 2;
        items.push_back(Item("Button", "Noise:", ids.noiseBox, kPushBox, x, noiseRow - 2, 44, 12));
        items.push_back(Item("Static", "", ids.noise, kValue | WS_DISABLED, x + 50, noiseRow, 52, 9));
        const int statusRow = noiseRow + 15;
        items.push_back(Item("Static", "", ids.ref, kStatus, x, statusRow, 32, 10));
        items.push_back(Item("Static", "", ids.nas, kStatus, x + 36, statusRow, 32, 10));
        items.push_back(Item("Static", "", ids.err, kStatus, x + 72, statusRow, 32, 10));
        const int optionRow = statusRow + 16;
        items.push_back(Item("Button", "Fast Osc", ids.fastOscBox, kPushBox, x, optionRow, 50, 14));
        items.push_back(Item("Button", "Amp", ids.ampBox, kPushBox, x + 54, optionRow, 50, 14));
        const int jogRow = optionRow + 18;
        items.push_back(Item("Button", "<", ids.jogBackBox, kPushBox, x, jogRow, 32, 14));
        items.push_back(Item("Button", "STOP", ids.jogStopBox, kPushBox, x + 36, jogRow, 32, 14));
        items.push_back(Item("Button", ">", ids.jogForwardBox, kPushBox, x + 72, jogRow, 32, 14));
    }
    return page;
}

// The bar at the left with its percentage below, the history plot beside it.
win32::DialogTemplate EncoderAmplitudeTemplate() {
    win32::DialogTemplate dlg;
    dlg.id = IDD_ENCODER_AMPLITUDE;
    dlg.caption = "Encoder Amplitude";
    dlg.cx = 240;
    dlg.cy = 130;
    // Without WS_VISIBLE a modeless dialog made from this stays hidden until it is shown.
    dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT;
    dlg.items = {
        Item("msctls_progress32", "", IDC_AMP_BAR, PBS_VERTICAL | PBS_SMOOTH | WS_BORDER | kVisible, 6, 6, 16, 106),
        Item("Static", "0%", IDC_AMP_TEXT, SS_CENTER | SS_NOPREFIX | kVisible, 2, 116, 24, 9),
        Item("Button", "", IDC_AMP_PLOT, BS_GROUPBOX, 30, 4, 204, 122),
    };
    return dlg;
}

// The template of the amplitude window and its icon: a bar in the three colours.
void RegisterEncoderScopeResources() {
    win32::RegisterDialogTemplate(EncoderAmplitudeTemplate());
    win32::IconResource icon;
    icon.id = IDI_ENCODER_AMPLITUDE;
    icon.width = icon.height = 16;
    icon.pixels.assign(16 * 16, RGB(255, 255, 255));
    // Paints columns 5 to 10 of rows top to bottom - 1, so the calls below meet without overlap:
    // rows 2 to 4, 5 to 8 and 9 to 14.
    const auto fill = [&](int top, int bottom, COLORREF rgb) {
        for (int y = top; y < bottom; ++y)
            for (int x = 5; x < 11; ++x)
                icon.pixels[static_cast<std::size_t>(y) * 16 + static_cast<std::size_t>(x)] = rgb;
    };
    fill(2, 5, RGB(220, 96, 96));
    fill(5, 9, RGB(220, 220, 96));
    fill(9, 15, RGB(96, 220, 96));
    icon.mask.assign(16 * 16, 0);
    win32::RegisterIcon(icon);
}
