#include "velquin/operation/meander/MeanderPage.h"

#include "velquin/operation/meander/MeanderPageIds.h"

CMeanderPage::CMeanderPage() : CPage(IDD_MEANDER_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

void CMeanderPage::ApplyLanguage() {}

void CMeanderPage::StoreControls() {}
