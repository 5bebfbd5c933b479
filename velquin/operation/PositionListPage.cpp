/*
 * Builds the page on its template with stopping enabled; showing it runs ApplyLanguage, hiding it
 * StoreControls, both still empty.
 */
#include "velquin/operation/PositionListPage.h"

#include "velquin/resources/PageTemplateIds.h"

CPositionListPage::CPositionListPage() : CPage(IDD_POSITION_LIST_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

void CPositionListPage::ApplyLanguage() {}

void CPositionListPage::StoreControls() {}

void CPositionListPage::OnPageShown() { ApplyLanguage(); }

void CPositionListPage::OnPageHidden() { StoreControls(); }
