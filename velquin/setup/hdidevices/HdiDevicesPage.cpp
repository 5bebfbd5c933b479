#include "velquin/setup/hdidevices/HdiDevicesPage.h"

#include "velquin/controller/FenloThread.h"
#include "velquin/setup/hdidevices/HdiDevicesPageIds.h"

BEGIN_MESSAGE_MAP(CHdiDevicesPage, CPage)
ON_MESSAGE(UM_HDI_DEVICE, &CHdiDevicesPage::OnHdiDevice)
END_MESSAGE_MAP()

CHdiDevicesPage::CHdiDevicesPage() : CPage(IDD_HDI_DEVICES_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

void CHdiDevicesPage::ApplyLanguage() {}

LRESULT CHdiDevicesPage::OnHdiDevice(WPARAM device, LPARAM) {
    ShownDevice = static_cast<int>(device);
    return 0;
}
