/*
 * Builds the snapshot page's dialog template as plain data and draws two pulse icons. The fixed
 * controls are listed first; a loop then adds one grid column and one force button per axis,
 * taking their ids from shared arrays. RegisterSnapshotResources works apart from the template and
 * hands both pictures to the resource layer.
 */
#include "velquin/operation/snapshot/SnapshotPageIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// The parameters on top (mode, polarity, filter, the pre-home and home grid, the
// three transfer buttons); enable, force buttons and the counter below.
win32::DialogTemplate SnapshotPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
    constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP | kVisible;
    constexpr DWORD kLabel = SS_LEFT | kVisible;
    // BS_ICON buttons show an image instead of text, and the template supplies none, so the
    // picture has to be set at run time.
    constexpr DWORD kIconRadio = BS_AUTORADIOBUTTON | BS_ICON | WS_TABSTOP | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_SNAPSHOT_PAGE);
    // WS_GROUP on IDC_SNS_HIGH opens the radio group and WS_GROUP on the filter edit ends it, so
    // the automatic switching stays between the two level buttons.
    page.items = {
        Item("Button", "Parameter", IDC_SNS_GROUP, kGroup, 4, 2, 318, 150),
        Item("Static", "Mode", -1, kLabel, 10, 16, 40, 8),
        Item("ComboBox", "", IDC_SNS_MODE, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible, 52, 14, 200, 120),
        Item("Static", "Level", -1, kLabel, 10, 34, 40, 8),
        Item("Button", "", IDC_SNS_HIGH, kIconRadio | WS_GROUP, 52, 30, 22, 18),
        Item("Button", "", IDC_SNS_LOW, kIconRadio, 78, 30, 22, 18),
        Item("Static", "Filter [ms]", -1, kLabel, 120, 34, 44, 8),
        Item("Edit", "", IDC_SNS_FILTER, kEdit | WS_GROUP, 166, 32, 40, 12),
        Item("Static", "Prehome", -1, kLabel, 10, 72, 40, 8),
        Item("Static", "Home", -1, kLabel, 10, 88, 40, 8),
        Item("Button", "Read from Controller", IDC_SNS_READ, kPush, 10, 128, 96, 14),
        Item("Button", "Write to Controller", IDC_SNS_WRITE, kPush, 114, 128, 96, 14),
        Item("Button", "Store in Controller", IDC_SNS_STORE, kPush, 218, 128, 96, 14),
        Item("Button", "SNAPSHOT ENABLE", IDC_SNS_ENABLE, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible, 10,
             160, 96, 16),
        Item("Static", "Counter", -1, kLabel, 120, 164, 36, 8),
        Item("Edit", "", IDC_SNS_COUNT, kEdit, 158, 162, 50, 12),
        Item("Button", "Read", IDC_SNS_READ_COUNT, kPush, 214, 161, 46, 14),
        Item("Button", "Set", IDC_SNS_SET_COUNT, kPush, 266, 161, 46, 14),
    };
    for (int axis = 0; axis < 4; ++axis) {
        // Columns start at 52, 118, 184 and 250; at 62 wide they leave a gap of 4, and the last
        // ends at 312, inside the group box that ends at 322.
        const int x = 52 + axis * 66;
        page.items.push_back(Item("Static", "", kSnapshotHeadIds[axis], kLabel, x, 56, 62, 8));
        // Both grid edits start disabled and take no input until they are enabled at run time.
        page.items.push_back(Item("Edit", "", kPrehomeIds[axis], kEdit | WS_DISABLED, x, 70, 62, 12));
        page.items.push_back(Item("Edit", "", kHomeIds[axis], kEdit | WS_DISABLED, x, 86, 62, 12));
        static constexpr const char* kForce[4] = {"F1", "F2", "F3", "F4"};
        page.items.push_back(Item("Button", kForce[axis], kForceEventIds[axis], kPush, 10 + axis * 50, 184, 44, 14));
    }
    return page;
}

namespace {

// A pulse drawn as a line: up from the base line for active high, down from the
// top line for active low.
win32::IconResource PulseIcon(int id, bool high) {
    constexpr int kSize = 16;
    win32::IconResource icon{id, kSize, kSize, {}, {}};
    icon.pixels.assign(kSize * kSize, RGB(0, 0, 0));
    // A mask value of 1 leaves the pixel transparent; dot clears it to 0, which lets the black
    // pixel show.
    icon.mask.assign(kSize * kSize, 1);
    const int rest = high ? 12 : 3;
    const int active = high ? 3 : 12;
    const auto dot = [&](int x, int y) { icon.mask[y * kSize + x] = 0; };
    for (int x = 1; x < 15; ++x) dot(x, x >= 5 && x <= 10 ? active : rest);
    // The two edges cover rows 3 to 12 inclusive, so they join the rest and active lines in either
    // polarity.
    for (int y = 3; y <= 12; ++y) {
        dot(5, y);
        dot(10, y);
    }
    return icon;
}

}  // namespace

void RegisterSnapshotResources() {
    win32::RegisterIcon(PulseIcon(IDI_SNS_HIGH, true));
    win32::RegisterIcon(PulseIcon(IDI_SNS_LOW, false));
}
