/*
 * Moves four I/O settings between the global records and the page's controls. ApplyLanguage fills
 * the lists and shows the settings, and StoreControls takes the choices back. Both need the
 * window, and a refresh replaces choices that were not stored first.
 */
#include "velquin/setup/auxio/AuxIoPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/auxio/AuxIoLists.h"
#include "velquin/setup/auxio/AuxIoPageIds.h"
#include "velquin/page/FitComboDropWidth.h"
#include "velquin/setup/shared/SetupFields.h"
#include "velquin/texts/TextTables.h"

#include <string>
#include <vector>

namespace {

constexpr int kEtsModeText = 12;  // ProgramSettingsTexts

void Fill(CComboBox& list, const std::vector<std::string>& items) {
    list.ResetContent();
    for (const std::string& item : items) list.AddString(item.c_str());
}

}  // namespace

CAuxIoPage::CAuxIoPage() : CSetupPage(IDD_AUX_IO_PAGE, {}, RightClick::ControllerMenu) {}

void CAuxIoPage::DoDataExchange(CDataExchange* dx) {
    CSetupPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_AUX_ETS_MODE, m_EtsModeList);
    DDX_Control(dx, IDC_AUX_STATUS_OUT, m_StatusOutList);
    DDX_Control(dx, IDC_AUX_STOP_POL, m_StopPolList);
}

BOOL CAuxIoPage::OnInitDialog() {
    // The base call runs the data exchange that attaches the list members to their controls, so it
    // must precede the first Fill.
    CDialog::OnInitDialog();
    // These items do not depend on the firmware, so they are filled once here, not at each
    // refresh.
    Fill(m_StatusOutList, {std::begin(kStatusOutItems), std::end(kStatusOutItems)});
    ApplyLanguage();
    return TRUE;
}

void CAuxIoPage::ApplyLanguage() {
    if (!m_hWnd) return;
    const double firmware = ControllerState.FirmwareVersion;
    EnableItem(*this, IDC_AUX_NO_LED_LABEL, firmware >= 1.5399);
    CheckItem(*this, IDC_AUX_NO_LED, AuxIoSettings.NoLed != 0);
    m_EtsModeList.EnableWindow(ProgramSettings.ServiceMode ? TRUE : FALSE);
    // The texts lie language after language in one table: Language 0 reads entry 12, and Language
    // 1 the entry one whole text count further on.
    SetDlgItemText(IDC_AUX_ETS_MODE_LABEL,
                   ProgramSettingsTexts[ProgramSettings.Language * kProgramSettingsTextsCount + kEtsModeText]);
    // Filling clears the list and its selection, so the stored mode has to be selected afterwards.
    Fill(m_EtsModeList, EtsModeItems(firmware, EtsSettings.Mode));
    SelectItem(m_EtsModeList, EtsSettings.Mode);
    FitComboDropWidth(m_EtsModeList, *this);
    SelectItem(m_StatusOutList, AuxIoSettings.StatusOut);
    FitComboDropWidth(m_StatusOutList, *this);
    Fill(m_StopPolList, StopInputItems(firmware));
    SelectItem(m_StopPolList, AuxIoSettings.StopPol);
    FitComboDropWidth(m_StopPolList, *this);
}

void CAuxIoPage::StoreControls() {
    // Without a window there are no controls to read, and the settings keep their values.
    if (!m_hWnd) return;
    AuxIoSettings.NoLed = IsItemChecked(*this, IDC_AUX_NO_LED) ? 1 : 0;
    StoreSelection(m_EtsModeList, EtsSettings.Mode);
    StoreSelection(m_StatusOutList, AuxIoSettings.StatusOut);
    StoreSelection(m_StopPolList, AuxIoSettings.StopPol);
}
