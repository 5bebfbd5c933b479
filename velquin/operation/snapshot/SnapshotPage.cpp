#include "velquin/operation/snapshot/SnapshotPage.h"

#include "velquin/operation/snapshot/SnapshotPageIds.h"

CSnapshotPage::CSnapshotPage()
    : CPage(IDD_SNAPSHOT_PAGE, PollingOnShow::Off, StopOnShow::Disable, EnterKey::EndsPage) {}

void CSnapshotPage::ApplyLanguage() {}

void CSnapshotPage::StoreControls() {}
