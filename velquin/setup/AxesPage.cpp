/*
 * Copies the controller state's selected axis into the page at each showing, before ApplyLanguage
 * runs, and calls StoreControls on hiding.
 */
#include "velquin/setup/AxesPage.h"

#include "velquin/core/ControllerState.h"
#include "velquin/resources/PageTemplateIds.h"

CAxesPage::CAxesPage() : CPage(IDD_AXES_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CAxesPage::ApplyLanguage(int) {}

void CAxesPage::StoreControls() {}

void CAxesPage::OnPageShown() {
    m_CurrentAxis = ControllerState.SelectedAxis;
    ApplyLanguage(1);
}

void CAxesPage::OnPageHidden() { StoreControls(); }
