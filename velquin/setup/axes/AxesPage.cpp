#include "velquin/setup/axes/AxesPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/setup/axes/AxesPageIds.h"

CAxesPage::CAxesPage() : CPage(IDD_AXES_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CAxesPage::ApplyLanguage(int) {}

void CAxesPage::StoreControls() {}

void CAxesPage::OnPageShown() {
    m_CurrentAxis = ControllerState.SelectedAxis;
    ApplyLanguage(1);
}

void CAxesPage::ApplyLanguage() {
    ShowEachThenSelected(ControllerState.SelectedAxis, [this](int each) {
        m_CurrentAxis = each;
        ApplyLanguage(0);
    });
}
