#include "velquin/operation/firmware/FirmwareUpdatePage.h"

#include "velquin/operation/firmware/FirmwareUpdatePageIds.h"

CFirmwareUpdatePage::CFirmwareUpdatePage() : CPage(IDD_FIRMWARE_UPDATE_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CFirmwareUpdatePage::ApplyLanguage() {}

void CFirmwareUpdatePage::OnPageShown() { ApplyLanguage(); }
