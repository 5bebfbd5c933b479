/*
 * Builds the page with ManualMove polling while shown; showing it runs the still empty
 * ApplyLanguage.
 */
#include "velquin/operation/ManualMovePage.h"

#include "velquin/resources/PageTemplateIds.h"

CManualMovePage::CManualMovePage() : CPage(IDD_MANUAL_MOVE_PAGE, PollingOnShow::ManualMove, StopOnShow::Enable) {}

void CManualMovePage::ApplyLanguage() {}

void CManualMovePage::OnPageShown() { ApplyLanguage(); }
