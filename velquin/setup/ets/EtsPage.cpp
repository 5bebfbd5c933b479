#include "velquin/setup/ets/EtsPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/setup/ets/EtsPageIds.h"

CEtsPage::CEtsPage() : CPage(IDD_ETS_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

void CEtsPage::ApplyLanguage(int) {}

void CEtsPage::OnPageShown() { ApplyLanguage(1); }

void CEtsPage::ApplyLanguage() {
    ShowEachThenSelected(ControllerState.SelectedEts, [this](int each) { ApplyLanguage(0); });
}
