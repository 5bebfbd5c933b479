#include "velquin/operation/movescope/MoveScopePage.h"

#include "velquin/operation/movescope/MoveScopePageIds.h"

BEGIN_MESSAGE_MAP(CMoveScopePage, CPage)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CMoveScopePage::CMoveScopePage() : CPage(IDD_MOVE_SCOPE_PAGE, PollingOnShow::Leave, StopOnShow::Leave) {}

void CMoveScopePage::ApplyLanguage() {}

void CMoveScopePage::StoreControls() {}
