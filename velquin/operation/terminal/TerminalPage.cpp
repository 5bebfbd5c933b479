#include "velquin/operation/terminal/TerminalPage.h"

#include "velquin/operation/terminal/TerminalPageIds.h"

CTerminalPage::CTerminalPage() : CPage(IDD_TERMINAL_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

void CTerminalPage::ApplyLanguage() {}

void CTerminalPage::OnPageShown() { ApplyLanguage(); }
