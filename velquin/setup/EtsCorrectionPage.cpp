/*
 * Gives CPage its template and show options, calls ApplyLanguage with 1 on showing and
 * StoreControls on hiding.
 */
#include "velquin/setup/EtsCorrectionPage.h"

#include "velquin/resources/PageTemplateIds.h"

CEtsCorrectionPage::CEtsCorrectionPage() : CPage(IDD_ETS_CORRECTION_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

void CEtsCorrectionPage::ApplyLanguage(int) {}

void CEtsCorrectionPage::StoreControls() {}

void CEtsCorrectionPage::OnPageShown() { ApplyLanguage(1); }

void CEtsCorrectionPage::OnPageHidden() { StoreControls(); }
