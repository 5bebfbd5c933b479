/*
 * Builds the page on its template with stopping disabled; ApplyLanguage on show and StoreControls
 * on hide are still empty.
 */
#include "velquin/operation/SnapshotPage.h"

#include "velquin/resources/PageTemplateIds.h"

CSnapshotPage::CSnapshotPage() : CPage(IDD_SNAPSHOT_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CSnapshotPage::ApplyLanguage() {}

void CSnapshotPage::StoreControls() {}

void CSnapshotPage::OnPageShown() { ApplyLanguage(); }

void CSnapshotPage::OnPageHidden() { StoreControls(); }
