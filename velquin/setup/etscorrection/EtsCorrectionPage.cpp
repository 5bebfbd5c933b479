#include "velquin/setup/etscorrection/EtsCorrectionPage.h"

#include "velquin/setup/etscorrection/EtsCorrectionPageIds.h"

CEtsCorrectionPage::CEtsCorrectionPage()
    : CPage(IDD_ETS_CORRECTION_PAGE, PollingOnShow::Off, StopOnShow::Leave, EnterKey::EndsPage) {}

void CEtsCorrectionPage::ApplyLanguage(int) {}

void CEtsCorrectionPage::StoreControls() {}

void CEtsCorrectionPage::OnPageShown() { ApplyLanguage(1); }

void CEtsCorrectionPage::ApplyLanguage() { ApplyLanguage(0); }
