#include "velquin/setup/io1setup/Io1SetupPage.h"

#include "velquin/setup/io1setup/Io1SetupPageIds.h"

CIo1SetupPage::CIo1SetupPage() : CPage(IDD_IO1_SETUP_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CIo1SetupPage::ApplyLanguage() {}

void CIo1SetupPage::StoreControls() {}
