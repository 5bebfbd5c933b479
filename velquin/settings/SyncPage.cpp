/*
 * Passes the page's template and show options to CPage; showing it calls ApplyLanguage.
 */
#include "velquin/settings/SyncPage.h"

#include "velquin/resources/PageTemplateIds.h"

CSyncPage::CSyncPage() : CPage(IDD_SYNC_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CSyncPage::ApplyLanguage() {}

void CSyncPage::OnPageShown() { ApplyLanguage(); }
