#include "velquin/setup/auxio/AuxIoPage.h"

#include "velquin/setup/auxio/AuxIoPageIds.h"

CAuxIoPage::CAuxIoPage() : CPage(IDD_AUX_IO_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CAuxIoPage::ApplyLanguage() {}

void CAuxIoPage::StoreControls() {}
