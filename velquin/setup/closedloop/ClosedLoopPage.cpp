#include "velquin/setup/closedloop/ClosedLoopPage.h"

#include "velquin/setup/closedloop/ClosedLoopPageIds.h"

CClosedLoopPage::CClosedLoopPage() : CPage(IDD_CLOSED_LOOP_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CClosedLoopPage::ApplyLanguage() {}

void CClosedLoopPage::StoreControls() {}
