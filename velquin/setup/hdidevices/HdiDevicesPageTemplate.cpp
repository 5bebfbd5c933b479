/*
 * Draws and registers the key pictures of the HDI page and builds its dialog template. The
 * pictures and the page's code meet only through the bitmap ids, and the controls through the id
 * arrays, whose order fixes the rows here. The hand-wheel block is created without WS_VISIBLE; the
 * page's device handler later shows or hides it through the same arrays, so a control added to the
 * block must have its id in one of them or be handled there by name.
 */
#include "velquin/resources/Picture.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/hdidevices/HdiDevicesPageIds.h"
#include "win32/Windows.h"

#include <string>

namespace {

constexpr int kKeyWidth = 30;
constexpr int kKeyHeight = 22;

// A key cap: grey at rest, green pressed, with its name; the empty face has none.
Picture KeyFace(int id, COLORREF face, const char* name) {
    Picture picture(id, kKeyWidth, kKeyHeight, RGB(212, 208, 200));
    // The face is inset by 2 on each side, 26 by 18 in a 30 by 22 picture, and the frame is drawn
    // after the fill so that it stays on top.
    picture.Fill(2, 2, kKeyWidth - 4, kKeyHeight - 4, face).Frame(2, 2, kKeyWidth - 4, kKeyHeight - 4, RGB(0, 0, 0));
    if (name) picture.Letters(9, 7, 1, name, RGB(0, 0, 0));
    return picture;
}

}  // namespace

// OnInitDialog loads these bitmaps by id, so they have to be registered by then.
void RegisterHdiDevicesPageBitmaps() {
    constexpr const char* kNames[4] = {"F1", "F2", "F3", "F4"};
    for (int key = 0; key < 4; ++key) {
        KeyFace(kHdiKeyReleasedBitmaps[key], RGB(176, 176, 176), kNames[key]).Register();
        KeyFace(kHdiKeyPressedBitmaps[key], RGB(64, 200, 64), kNames[key]).Register();
    }
    // The face has the background's colour, so only the frame remains to be seen.
    KeyFace(kHdiKeyEmptyBitmap, RGB(212, 208, 200), nullptr).Register();
}

// Layout: the converter channels on the left with the hand-wheel block (hidden
// until a hand-wheel device is reported) below them; the device, the velocities
// and the function keys on the right.
win32::DialogTemplate HdiDevicesPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kValue = SS_NOPREFIX | kVisible;
    win32::DialogTemplate page = BlankPageTemplate(IDD_HDI_DEVICES_PAGE);
    auto& items = page.items;
    items.push_back(Item("Button", "HDI Info", -1, BS_GROUPBOX | kVisible, 2, 0, 322, 304));
    items.push_back(Item("Button", "HDI 10 Bit ADC", 1580, BS_GROUPBOX | kVisible, 6, 10, 150, 144));
    for (int channel = 0; channel < 10; ++channel) {
        // Channel 9 lands at 22 + 117 = 139 and ends at 147, inside the group that ends at 154.
        const int row = 22 + 13 * channel;
        items.push_back(Item("Static", kHdiChannelLabels[channel], -1, kVisible, 12, row, 40, 8));
        items.push_back(Item("Static", "-", kHdiChannelValueIds[channel], kValue, 56, row, 94, 8));
    }
    items.push_back(Item("Button", "Device", 1579, BS_GROUPBOX | kVisible, 162, 10, 158, 30));
    items.push_back(Item("Static", "", IDC_HDI_DEVICE_TEXT, kValue, 168, 24, 146, 8));
    items.push_back(Item("Static", "Axis Velocities [mm/s]:", -1, kVisible, 162, 48, 158, 8));
    const char* const axes[4] = {"X:", "Y:", "Z:", "A:"};
    for (int axis = 0; axis < 4; ++axis) {
        const int row = 62 + 13 * axis;
        items.push_back(Item("Static", axes[axis], -1, kVisible, 168, row, 14, 8));
        items.push_back(Item("Static", "", kHdiVelocityIds[axis], kValue, 186, row, 80, 8));
    }
    items.push_back(Item("Static", "Function Keys", IDC_HDI_KEYS_LABEL, kVisible, 162, 124, 158, 8));
    // "#" followed by a number names a resource by its id. All four pictures start with the
    // released face of the first key; OnHdiKeys gives each its own when the page is shown.
    const std::string released = "#" + std::to_string(kHdiKeyReleasedBitmaps[0]);
    for (int key = 0; key < 4; ++key)
        items.push_back(Item("Static", released.c_str(), kHdiKeyPictureIds[key], SS_BITMAP | kVisible, 162 + key * 26,
                             136, 22, 16));

    // The hand-wheel block and the key level start hidden.
    constexpr const char* kHeads[] = {"SIG", "OFFS", "FACT"};
    // The label ids are used up in order: 0 to 2 for the column heads, 3 to 6 for the rows, 7 and
    // 8 for the two amplitude labels.
    for (int column = 0; column < 3; ++column)
        items.push_back(Item("Static", kHeads[column], kHdiWheelLabelIds[column], 0, 40 + column * 40, 162, 36, 8));
    constexpr const char* kRows[] = {"XS:", "XC:", "YS:", "YC:"};
    for (int row = 0; row < 4; ++row) {
        const int y = 174 + row * 13;
        items.push_back(Item("Static", kRows[row], kHdiWheelLabelIds[3 + row], 0, 12, y, 26, 8));
        items.push_back(Item("Static", "", kHdiSignalIds[row], SS_NOPREFIX, 40, y, 36, 8));
        items.push_back(Item("Static", "", kHdiOffsetIds[row], SS_NOPREFIX, 80, y, 36, 8));
        items.push_back(Item("Static", "", kHdiFactorIds[row], SS_NOPREFIX, 120, y, 36, 8));
    }
    items.push_back(Item("Static", "AMPX", kHdiWheelLabelIds[7], 0, 12, 232, 26, 8));
    // This window class belongs to the common controls, which must be registered before the dialog
    // is created.
    items.push_back(Item("msctls_progress32", "", IDC_HDI_AMP_X_BAR, 0, 40, 231, 76, 10));
    items.push_back(Item("Static", "", IDC_HDI_AMP_X, SS_NOPREFIX, 120, 232, 36, 8));
    items.push_back(Item("Static", "AMPY", kHdiWheelLabelIds[8], 0, 12, 246, 26, 8));
    items.push_back(Item("msctls_progress32", "", IDC_HDI_AMP_Y_BAR, 0, 40, 245, 76, 10));
    items.push_back(Item("Static", "", IDC_HDI_AMP_Y, SS_NOPREFIX, 120, 246, 36, 8));
    // The label has an id of its own outside kHdiWheelLabelIds because the key level appears for
    // device 3 only, not for every device with wheels.
    items.push_back(Item("Static", "KEY:", IDC_HDI_KEY_LEVEL_LABEL, 0, 12, 262, 26, 8));
    items.push_back(Item("Static", "", IDC_HDI_KEY_LEVEL, SS_NOPREFIX, 40, 262, 60, 8));
    return page;
}
