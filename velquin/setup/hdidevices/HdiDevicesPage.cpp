#include "velquin/setup/hdidevices/HdiDevicesPage.h"

#include "velquin/setup/hdidevices/HdiDevicesPageIds.h"

CHdiDevicesPage::CHdiDevicesPage() : CPage(IDD_HDI_DEVICES_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

void CHdiDevicesPage::ApplyLanguage() {}
