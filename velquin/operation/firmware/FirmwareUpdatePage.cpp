#include "velquin/operation/firmware/FirmwareUpdatePage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/firmware/FirmwareUpdatePageIds.h"
#include "velquin/page/PageHost.h"

BEGIN_MESSAGE_MAP(CFirmwareUpdatePage, CPage)
ON_MESSAGE(UM_LOCK_FIRMWARE_PAGE, &CFirmwareUpdatePage::OnLockPage)
END_MESSAGE_MAP()

CFirmwareUpdatePage::CFirmwareUpdatePage() : CPage(IDD_FIRMWARE_UPDATE_PAGE, PollingOnShow::Off, StopOnShow::Disable) {
    ReportsAs(WindowRole::FirmwareUpdate);
}

void CFirmwareUpdatePage::ApplyLanguage() {}

void CFirmwareUpdatePage::OnConnectionChange() {
    if (m_hWnd) SetDlgItemText(kFirmwareStatusText, "");
}

LRESULT CFirmwareUpdatePage::OnLockPage(WPARAM lock, LPARAM) {
    const bool enable = lock == 0;
    const bool connected = ControllerState.Connected != 0;
    const auto enableControl = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    enableControl(kReDetectButton, enable && connected);
    enableControl(kFirmwareFileButton, enable && connected);
    enableControl(kIniFileButton, enable && IsDlgButtonChecked(kAssignIniBox) == BST_CHECKED);
    for (int id : {kAssignIniBox, kMultiUpdateBox, kResetUserDataBox}) enableControl(id, enable);
    if (m_pHost) m_pHost->EnablePageTree(enable);
    return 0;
}
