#include "velquin/setup/etsoption/EtsOptionPage.h"

#include "velquin/setup/etsoption/EtsOptionPageIds.h"

CEtsOptionPage::CEtsOptionPage() : CPage(IDD_ETS_OPTION_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

void CEtsOptionPage::ApplyLanguage(int) {}

void CEtsOptionPage::OnPageShown() { ApplyLanguage(1); }
