/*
 * Gives CPage its template and show options, and ties ApplyLanguage to showing and StoreControls
 * to hiding.
 */
#include "velquin/setup/HdiParametersPage.h"

#include "velquin/resources/PageTemplateIds.h"

CHdiParametersPage::CHdiParametersPage() : CPage(IDD_HDI_PARAMETERS_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CHdiParametersPage::ApplyLanguage() {}

void CHdiParametersPage::StoreControls() {}

void CHdiParametersPage::OnPageShown() { ApplyLanguage(); }

void CHdiParametersPage::OnPageHidden() { StoreControls(); }
