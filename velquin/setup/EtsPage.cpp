/*
 * Gives CPage its template and show options, and calls ApplyLanguage on showing.
 */
#include "velquin/setup/EtsPage.h"

#include "velquin/resources/PageTemplateIds.h"

CEtsPage::CEtsPage() : CPage(IDD_ETS_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

void CEtsPage::ApplyLanguage(int) {}

void CEtsPage::OnPageShown() { ApplyLanguage(1); }
