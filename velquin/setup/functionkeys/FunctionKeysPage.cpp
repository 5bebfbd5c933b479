#include "velquin/setup/functionkeys/FunctionKeysPage.h"

#include "velquin/setup/functionkeys/FunctionKeysPageIds.h"

CFunctionKeysPage::CFunctionKeysPage() : CPage(IDD_FUNCTION_KEYS_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CFunctionKeysPage::ApplyLanguage() {}

void CFunctionKeysPage::StoreControls() {}
