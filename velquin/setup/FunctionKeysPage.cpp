/*
 * Gives CPage its template and show options, so that showing leads to ApplyLanguage and hiding to
 * StoreControls.
 */
#include "velquin/setup/FunctionKeysPage.h"

#include "velquin/resources/PageTemplateIds.h"

CFunctionKeysPage::CFunctionKeysPage() : CPage(IDD_FUNCTION_KEYS_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CFunctionKeysPage::ApplyLanguage() {}

void CFunctionKeysPage::StoreControls() {}

void CFunctionKeysPage::OnPageShown() { ApplyLanguage(); }

void CFunctionKeysPage::OnPageHidden() { StoreControls(); }
