#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/hdidevices/HdiDevicesPageIds.h"
#include "win32/Windows.h"

win32::DialogTemplate HdiDevicesPageTemplate() {
    win32::DialogTemplate page = BlankPageTemplate(IDD_HDI_DEVICES_PAGE);
    page.items.push_back(Item("Button", "HDI 10 Bit ADC", 1580, BS_GROUPBOX | WS_VISIBLE, 6, 4, 150, 150));
    for (int channel = 0; channel < 10; ++channel) {
        const int row = 18 + 13 * channel;
        page.items.push_back(Item("Static", kHdiChannelLabels[channel], -1, WS_VISIBLE, 12, row, 40, 8));
        page.items.push_back(
            Item("Static", "-", kHdiChannelValueIds[channel], SS_NOPREFIX | WS_VISIBLE, 56, row, 94, 8));
    }
    page.items.push_back(Item("Button", "Device", 1579, BS_GROUPBOX | WS_VISIBLE, 162, 4, 158, 30));
    page.items.push_back(Item("Static", "", IDC_HDI_DEVICE_TEXT, SS_NOPREFIX | WS_VISIBLE, 168, 18, 146, 8));
    page.items.push_back(Item("Static", "Axis Velocities [mm/s]:", -1, WS_VISIBLE, 162, 42, 158, 8));
    const char* const axes[4] = {"X:", "Y:", "Z:", "A:"};
    for (int axis = 0; axis < 4; ++axis) {
        const int row = 56 + 13 * axis;
        page.items.push_back(Item("Static", axes[axis], -1, WS_VISIBLE, 168, row, 14, 8));
        page.items.push_back(Item("Static", "", kHdiVelocityIds[axis], SS_NOPREFIX | WS_VISIBLE, 186, row, 80, 8));
    }
    return page;
}
