#include "velquin/operation/snapshot/SnapshotPage.h"

#include "velquin/operation/snapshot/SnapshotPageIds.h"

CSnapshotPage::CSnapshotPage() : CPage(IDD_SNAPSHOT_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CSnapshotPage::ApplyLanguage() {}

void CSnapshotPage::StoreControls() {}

void CSnapshotPage::OnPageShown() { ApplyLanguage(); }

void CSnapshotPage::OnPageHidden() { StoreControls(); }
