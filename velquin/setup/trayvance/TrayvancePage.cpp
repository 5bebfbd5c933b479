#include "velquin/setup/trayvance/TrayvancePage.h"

#include "velquin/setup/trayvance/TrayvancePageIds.h"

CTrayvancePage::CTrayvancePage() : CPage(IDD_TRAYVANCE_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

void CTrayvancePage::ApplyLanguage() {}

void CTrayvancePage::StoreControls() {}
