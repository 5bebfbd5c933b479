#include "velquin/setup/io2setup/Io2SetupPage.h"

#include "velquin/setup/io2setup/Io2SetupPageIds.h"

CIo2SetupPage::CIo2SetupPage()
    : CPage(IDD_IO2_SETUP_PAGE, PollingOnShow::Off, StopOnShow::Disable, EnterKey::EndsPage) {}

void CIo2SetupPage::ApplyLanguage() {}

void CIo2SetupPage::StoreControls() {}
