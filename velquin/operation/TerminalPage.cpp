/*
 * Builds the page with polling off; showing it runs the still empty ApplyLanguage.
 */
#include "velquin/operation/TerminalPage.h"

#include "velquin/resources/PageTemplateIds.h"

CTerminalPage::CTerminalPage() : CPage(IDD_TERMINAL_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

void CTerminalPage::ApplyLanguage() {}

void CTerminalPage::OnPageShown() { ApplyLanguage(); }
