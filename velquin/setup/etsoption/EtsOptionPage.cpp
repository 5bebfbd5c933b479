#include "velquin/setup/etsoption/EtsOptionPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/setup/etsoption/EtsOptionPageIds.h"

CEtsOptionPage::CEtsOptionPage() : CPage(IDD_ETS_OPTION_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

void CEtsOptionPage::ApplyLanguage(int) {}

void CEtsOptionPage::OnPageShown() { ApplyLanguage(1); }

void CEtsOptionPage::ApplyLanguage() {
    ShowEachThenSelected(ControllerState.SelectedEts, [this](int each) { ApplyLanguage(0); });
}
