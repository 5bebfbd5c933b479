/*
 * Gives CPage its template and show options, calling ApplyLanguage on showing and StoreControls on
 * hiding.
 */
#include "velquin/setup/TrayvancePage.h"

#include "velquin/resources/PageTemplateIds.h"

CTrayvancePage::CTrayvancePage() : CPage(IDD_TRAYVANCE_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

void CTrayvancePage::ApplyLanguage() {}

void CTrayvancePage::StoreControls() {}

void CTrayvancePage::OnPageShown() { ApplyLanguage(); }

void CTrayvancePage::OnPageHidden() { StoreControls(); }
