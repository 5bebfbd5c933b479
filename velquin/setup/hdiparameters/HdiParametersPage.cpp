#include "velquin/setup/hdiparameters/HdiParametersPage.h"

#include "velquin/setup/hdiparameters/HdiParametersPageIds.h"

CHdiParametersPage::CHdiParametersPage() : CPage(IDD_HDI_PARAMETERS_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CHdiParametersPage::ApplyLanguage() {}

void CHdiParametersPage::StoreControls() {}
