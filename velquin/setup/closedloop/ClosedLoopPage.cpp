/*
 * Shows and stores the encoder and control-loop settings of several axes side by side, one column
 * per axis. The column number is at once the index into AxisSettingsTable, into the id arrays and
 * into the list arrays, so these must stay in the same order. ApplyLanguage fills the columns from
 * the records and then enables fields by the active boxes, firmware and controller type;
 * StoreControls takes the way back. Three values below the columns are common to all axes: they
 * are shown from the first record and written to every one.
 */
#include "velquin/setup/closedloop/ClosedLoopPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/closedloop/EncoderTexts.h"
#include "velquin/page/FitComboDropWidth.h"
#include "velquin/setup/shared/NumberFields.h"
#include "velquin/setup/shared/SetupFields.h"
#include "velquin/texts/TextTables.h"

#include <cstdio>
#include <string>

namespace {

// ClosedLoopTexts entries.
constexpr int kModeTexts = 0;         // 0..4
// The column number is added to this entry, so the three texts must stay consecutive and in column
// order.
constexpr int kTargetWindowText = 5;  // 5..7, one per column
constexpr int kLockInModeTexts = 8;   // 8..13
constexpr int kLockInRangeText = 14;  // 14..16
constexpr int kRefMarkText = 24;
constexpr int kSearchVelText = 25;
constexpr int kRefMarkTexts = 26;      // 26..30
// This and the next entry index ManualMoveTexts, not ClosedLoopTexts, and must be read through
// ManualMoveText.
constexpr int kRevPerSecondText = 23;  // ManualMoveTexts
constexpr int kMmPerSecondText = 24;
// A dark blue that marks the encoder type lists while EncoderConfig is 0.
constexpr COLORREF kUnconfiguredTypeText = RGB(16, 16, 128);

// The table holds one language after the other, so entry 24 of language 1 is at
// kClosedLoopTextsCount + 24. Neither index is checked here.
std::string ClosedLoopText(int entry) {
    return ClosedLoopTexts[ProgramSettings.Language * kClosedLoopTextsCount + entry];
}

std::string ManualMoveText(int entry) {
    return ManualMoveTexts[ProgramSettings.Language * kManualMoveTextsCount + entry];
}

// Refilling clears the selection, so the caller has to select the record's value afterwards.
void FillFromTexts(CComboBox& list, int first, int count, const CWnd& page) {
    list.ResetContent();
    for (int i = 0; i < count; ++i) list.AddString(ClosedLoopText(first + i).c_str());
    FitComboDropWidth(list, page);
}

}  // namespace

// Each column's active box needs its own entry, but all lead to the same handler, which reads
// every box again and so need not know which was clicked.
BEGIN_MESSAGE_MAP(CClosedLoopPage, CSetupPage)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(kClActiveIds[0], &CClosedLoopPage::EnableEncoderColumns)
ON_BN_CLICKED(kClActiveIds[1], &CClosedLoopPage::EnableEncoderColumns)
ON_BN_CLICKED(kClActiveIds[2], &CClosedLoopPage::EnableEncoderColumns)
END_MESSAGE_MAP()

CClosedLoopPage::CClosedLoopPage() : CSetupPage(IDD_CLOSED_LOOP_PAGE, {}, RightClick::ControllerMenu) {}

void CClosedLoopPage::DoDataExchange(CDataExchange* dx) {
    CSetupPage::DoDataExchange(dx);
    for (int k = 0; k < kEncoderColumns; ++k) {
        DDX_Control(dx, kClTypeIds[k], m_TypeLists[k]);
        DDX_Control(dx, kClRefMarkIds[k], m_RefMarkLists[k]);
        DDX_Control(dx, kClModeIds[k], m_ModeLists[k]);
        DDX_Control(dx, kClLockInModeIds[k], m_LockInModeLists[k]);
    }
}

// Calls CDialog directly, passing over the setup base class' version. That call binds the lists
// through DoDataExchange, so it must come before ApplyLanguage fills them.
BOOL CClosedLoopPage::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyLanguage();
    return TRUE;
}

// The columns come first, because EnableEncoderColumns reads the active boxes that ShowColumn has
// just set. Without a window the call does nothing.
void CClosedLoopPage::ApplyLanguage() {
    if (!m_hWnd) return;
    for (int k = 0; k < kEncoderColumns; ++k) ShowColumn(k);
    EnableEncoderColumns();
    const AxisSettings& x = AxisSettingsTable[0];
    SetDlgItemInt(IDC_CL_TW_DELAY, x.ControllerTWDelay);
    SetDlgItemInt(IDC_CL_TIMEOUT, x.ControllerTimeout);
    SetDlgItemInt(IDC_CL_CALL, x.ControllerCall);
}

void CClosedLoopPage::ShowColumn(int k) {
    const AxisSettings& r = AxisSettingsTable[k];
    const double firmware = ControllerState.FirmwareVersion;
    const int type = ControllerState.ControllerType;
    CheckItem(*this, kClActiveIds[k], r.Encoder != 0);
    m_TypeLists[k].ResetContent();
    // The choice of encoder types depends on the controller's state and firmware, so the list is
    // built anew each time before EncType is selected in it.
    for (const std::string& item :
         EncoderTypeItems(ControllerState.EncoderType, ControllerState.EncoderConfig, firmware))
        m_TypeLists[k].AddString(item.c_str());
    FitComboDropWidth(m_TypeLists[k], *this);
    SelectItem(m_TypeLists[k], r.EncType);
    CheckItem(*this, kClReversedIds[k], r.EncDir != 0);
    CheckItem(*this, kClNasIds[k], r.EncNas != 0);
    ShowNumber(*this, kClPeriodIds[k], r.EncoderPeriod, 16, 1);
    const std::string unit = UnitName(r.Dimension);
    SetDlgItemText(kClTargetWindowUnitIds[k], unit.c_str());
    const int d0 = UnitDecimalsOf(r.Dimension);
    // The unit's usual number of decimals is the minimum here, while a small window may get more
    // so that it stays readable.
    ShowNumber(*this, kClTargetWindowIds[k], r.TargetWindow, TargetWindowDecimals(r.TargetWindow, d0), d0);
    SetDlgItemText(kClRefMarkLabelIds[k], ClosedLoopText(kRefMarkText).c_str());
    SetDlgItemText(kClSearchVelLabelIds[k], ClosedLoopText(kSearchVelText).c_str());
    FillFromTexts(m_RefMarkLists[k], kRefMarkTexts, 5, *this);
    SelectItem(m_RefMarkLists[k], r.EncoderRefSignal);
    // The box is visible for controller type 1 only. Its tick is set even when hidden, so
    // StoreControls reads back the record's own value.
    if (CWnd* box = GetDlgItem(kClSearchPositiveIds[k])) box->ShowWindow(type == 1 ? SW_SHOW : SW_HIDE);
    CheckItem(*this, kClSearchPositiveIds[k], r.EncoderRefDir != 0);
    if (k > 0) EnableItem(*this, kClSearchVelUnitIds[k], type != 1 && firmware >= 1.504);
    char speed[64];
    std::snprintf(speed, sizeof speed, "%.2lf", r.EncoderRefSpeed);
    SetDlgItemText(kClSearchVelIds[k], speed);
    // Unit code 9 shows the search speed in mm/s, the others in revolutions per second.
    SetDlgItemText(kClSearchVelUnitIds[k],
                   ManualMoveText(r.Dimension == 9 ? kMmPerSecondText : kRevPerSecondText).c_str());
    FillFromTexts(m_ModeLists[k], kModeTexts, 5, *this);
    SelectItem(m_ModeLists[k], r.ControllerMode);
    SetDlgItemText(kClTargetWindowLabelIds[k], ClosedLoopText(kTargetWindowText + k).c_str());
    FillFromTexts(m_LockInModeLists[k], kLockInModeTexts, 6, *this);
    SelectItem(m_LockInModeLists[k], r.CtrSM);
    SetDlgItemText(kClLockInRangeLabelIds[k], ClosedLoopText(kLockInRangeText + k).c_str());
    SetDlgItemText(kClLockInRangeUnitIds[k], unit.c_str());
    ShowNumber(*this, kClLockInRangeIds[k], r.ControllerSteps, d0, -1);
    ShowNumber(*this, kClFactorIds[k], r.ControllerFactor, 1, 0);
    ShowNumber(*this, kClFactor2Ids[k], r.ControllerFactor2, 1, 0);
}

void CClosedLoopPage::EnableEncoderColumns() {
    const double firmware = ControllerState.FirmwareVersion;
    // Controller type 1 has the lock-in range with any firmware, but the lock-in mode list below
    // depends on the firmware alone. With type 1 and firmware 1.5 the range is enabled and the
    // mode is not.
    const bool lockInRange = ControllerState.ControllerType == 1 || firmware > 1.566;
    bool any = false;
    for (int k = 0; k < kEncoderColumns; ++k) {
        const bool active = IsItemChecked(*this, kClActiveIds[k]);
        any = any || active;
        for (int id : {kClTypeIds[k], kClModeIds[k], kClReversedIds[k], kClNasIds[k], kClTargetWindowIds[k],
                       kClTargetWindowUnitIds[k], kClPeriodIds[k], kClRefMarkIds[k], kClSearchVelIds[k],
                       kClSearchVelLabelIds[k], kClFactorIds[k], kClFactor2Ids[k]})
            EnableItem(*this, id, active);
        EnableItem(*this, kClLockInModeIds[k], firmware > 1.566 && active);
        for (int id : {kClLockInRangeIds[k], kClLockInRangeLabelIds[k], kClLockInRangeUnitIds[k]})
            EnableItem(*this, id, lockInRange && active);
        // The loop above has already enabled this field for an active column, so the firmware test
        // must come after it: with 1.3 the field is enabled there and disabled again here.
        EnableItem(*this, kClFactor2Ids[k], active && firmware >= 1.327);
    }
    // The common values matter as soon as one column is active, and are greyed when none is.
    for (int id : {IDC_CL_TW_DELAY, IDC_CL_TIMEOUT, IDC_CL_CALL}) EnableItem(*this, id, any);
}

// Reads inactive columns too, so their settings are kept when an encoder is switched off. Lists
// without a selection leave their field as it is.
void CClosedLoopPage::StoreControls() {
    if (!m_hWnd) return;
    for (int k = 0; k < kEncoderColumns; ++k) {
        AxisSettings& r = AxisSettingsTable[k];
        r.Encoder = IsItemChecked(*this, kClActiveIds[k]) ? 1 : 0;
        StoreSelection(m_TypeLists[k], r.EncType);
        r.EncDir = IsItemChecked(*this, kClReversedIds[k]) ? 1 : 0;
        r.EncNas = IsItemChecked(*this, kClNasIds[k]) ? 1 : 0;
        StoreNumber(*this, kClPeriodIds[k], r.EncoderPeriod);
        StoreNumber(*this, kClTargetWindowIds[k], r.TargetWindow);
        StoreSelection(m_RefMarkLists[k], r.EncoderRefSignal);
        r.EncoderRefDir = IsItemChecked(*this, kClSearchPositiveIds[k]) ? 1 : 0;
        StoreNumber(*this, kClSearchVelIds[k], r.EncoderRefSpeed);
        StoreSelection(m_ModeLists[k], r.ControllerMode);
        StoreSelection(m_LockInModeLists[k], r.CtrSM);
        StoreNumber(*this, kClLockInRangeIds[k], r.ControllerSteps);
        StoreNumber(*this, kClFactorIds[k], r.ControllerFactor);
        StoreNumber(*this, kClFactor2Ids[k], r.ControllerFactor2);
    }
    // Read once and copied into every record, which keeps the records equal; ApplyLanguage relies
    // on that when it shows only the first.
    const int delay = ReadInteger(*this, IDC_CL_TW_DELAY);
    const int timeout = ReadInteger(*this, IDC_CL_TIMEOUT);
    const int call = ReadInteger(*this, IDC_CL_CALL);
    for (AxisSettings& r : AxisSettingsTable) {
        r.ControllerTWDelay = delay;
        r.ControllerTimeout = timeout;
        r.ControllerCall = call;
    }
}

// The base class supplies the brush, and only the text drawing of the encoder type lists is
// changed. The sender is matched by its control id, and a missing window gets the plain brush.
HBRUSH CClosedLoopPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    HBRUSH brush = CPage::OnCtlColor(dc, wnd, ctlColor);
    if (!wnd) return brush;
    const int id = wnd->GetDlgCtrlID();
    for (const CComboBox& list : m_TypeLists) {
        if (list.GetDlgCtrlID() != id) continue;
        dc->SetTextColor(ControllerState.EncoderConfig ? RGB(0, 0, 0) : kUnconfiguredTypeText);
        // Without this the text would be drawn on a box of the device context's background colour
        // instead of directly on the brush.
        dc->SetBkMode(TRANSPARENT);
    }
    return brush;
}
