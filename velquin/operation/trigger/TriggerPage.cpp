#include "velquin/operation/trigger/TriggerPage.h"

#include "velquin/operation/trigger/TriggerPageIds.h"

CTriggerPage::CTriggerPage() : CPage(IDD_TRIGGER_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CTriggerPage::ApplyLanguage() {}

void CTriggerPage::StoreControls() {}
