#include "velquin/setup/limitswitch/LimitSwitchPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/setup/limitswitch/LimitSwitchPageIds.h"

CLimitSwitchPage::CLimitSwitchPage() : CPage(IDD_LIMIT_SWITCH_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CLimitSwitchPage::ApplyLanguage(int) {}

void CLimitSwitchPage::StoreControls() {}

void CLimitSwitchPage::OnPageShown() {
    m_CurrentAxis = ControllerState.SelectedAxis;
    ApplyLanguage(1);
}

void CLimitSwitchPage::ApplyLanguage() {
    ShowEachThenSelected(ControllerState.SelectedAxis, [this](int each) {
        m_CurrentAxis = each;
        ApplyLanguage(0);
    });
}
