#include "velquin/operation/positionlist/PositionListPage.h"

#include "velquin/operation/positionlist/PositionListPageIds.h"

CPositionListPage::CPositionListPage() : CPage(IDD_POSITION_LIST_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

void CPositionListPage::ApplyLanguage() {}

void CPositionListPage::StoreControls() {}
