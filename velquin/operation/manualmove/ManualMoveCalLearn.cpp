// CManualMovePage: the Cal Learn dialog opened from the page, and the worker's
// results of its runs written into it.
#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/manualmove/CalLearnDlg.h"
#include "velquin/operation/manualmove/CalLearnValues.h"
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/manualmove/ManualMovePage.h"
#include "velquin/operation/shared/AxisUnits.h"
#include "velquin/page/DialogNumbers.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/texts/NumberHelpers.h"

#include <string>

namespace {

constexpr double kCalLearnFirmware = 1.5199;

}  // namespace

LRESULT CManualMovePage::OnOpenCalLearn(WPARAM, LPARAM) {
    // A second request while it is open (a key held down) opens nothing.
    if (ControllerState.FirmwareVersion < kCalLearnFirmware || CalLearnOpen) return 0;
    const int polling = ControllerState.PollingMode;
    ControllerState.PollingMode = 0;
    {
        // The dialog's own exchanges clear Busy; a run of the page keeps it.
        const BusyScope busy(BusyEnd::Restore);
        CalLearnDialog.Run(m_pHost, this);
    }
    ControllerState.PollingMode = polling;
    return 0;
}

void CManualMovePage::OnCalLearnClicked() { OnOpenCalLearn(0, 0); }

LRESULT CManualMovePage::OnCalibrateDone(WPARAM error, LPARAM learned) {
    if (!CalLearnOpen) return 0;
    std::string shown = "not set";
    if (error != 0)
        shown = "ERR " + std::to_string(static_cast<int>(error));
    else if (learned != 0)
        shown = LearnedPositionText(static_cast<int>(learned));
    CalLearnDialog.SetDlgItemText(IDC_CL_LEARN_POS, shown.c_str());
    CalLearnDialog.SetDlgItemText(IDC_CL_CAL_POS, CalPositionText(m_CalPos[CalLearnDialog.SelectedAxis()]).c_str());
    CalLearnEdited = 0;
    return 0;
}

LRESULT CManualMovePage::OnRangeMeasureDone(WPARAM, LPARAM) {
    if (!CalLearnOpen) return 0;
    const int unit = AxisSettingsTable[CalLearnDialog.SelectedAxis()].Dimension;
    SetDoubleText(CalLearnDialog.GetDlgItem(IDC_CL_RANGE), m_RangeValue, UnitDecimalsOfCode(unit), 0);
    return 0;
}
