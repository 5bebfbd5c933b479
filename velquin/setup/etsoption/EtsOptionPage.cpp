/*
 * Moves option data between the controls and EtsOptionTable for one ETS slot at a time, with a Use
 * flag per axis. RealOf and IntegerOf turn a row and the position mode into a field, so showing
 * and storing walk the same rows. m_Slot remembers which slot is on show, and StoreControls writes
 * to that slot even if SelectedEts has changed since. ApplyLanguage overwrites the controls
 * without storing them, so edits must be stored beforehand to survive.
 */
#include "velquin/setup/etsoption/EtsOptionPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/setup/etsoption/EtsOptionPageIds.h"
#include "velquin/setup/shared/EtsPageTexts.h"
#include "velquin/setup/shared/SetupFields.h"

namespace {

// Indexed by PosMode. The ids are not consecutive, so OnMode searches this table instead of
// subtracting a first id.
constexpr int kModeIds[] = {IDC_OPTION_VARIABLE, IDC_OPTION_SMOOTH, IDC_OPTION_FAST};
constexpr int kOptionPageAxes = 3;

// The fields of a row in the shown mode.
double* RealOf(EtsOptionData& o, int row, int mode) {
    switch (row) {
        case kOptionVel: return mode == 0 ? &o.Vel0 : mode == 1 ? &o.Vel1 : &o.Vel2;
        case kOptionAccel: return mode == 0 ? &o.Accel0 : mode == 1 ? &o.Accel1 : &o.Accel2;
        case kOptionStopAccel: return mode == 0 ? &o.StopAccel0 : mode == 1 ? &o.StopAccel1 : &o.StopAccel2;
        case kOptionTwi: return mode == 0 ? &o.Twi0 : mode == 1 ? &o.Twi1 : &o.Twi2;
        // From this row on the mode is ignored: one value serves all three modes.
        case kOptionVelAccel: return &o.VelAccel;
        case kOptionJoyVel: return &o.JoyVel;
        case kOptionHwFactor: return &o.HwFactor;
        case kOptionHwFactorB: return &o.HwFactorB;
        case kOptionTbFactor: return &o.TbFactor;
        case kOptionKeySpeed0: return &o.KeySpeed0;
        case kOptionKeySpeed1: return &o.KeySpeed1;
        // The Use row and the integer rows have no double; null tells the caller to skip them.
        default: return nullptr;
    }
}

// Integer counterpart of RealOf. For each row from kOptionVel to kOptionKeySpeed1 exactly one of
// the two returns a pointer, so callers simply try both.
int* IntegerOf(EtsOptionData& o, int row, int mode) {
    if (row == kOptionCtrD) return mode == 0 ? &o.CtrD0 : mode == 1 ? &o.CtrD1 : &o.CtrD2;
    if (row == kOptionHwStartup) return &o.HwStartup;
    return nullptr;
}

// Repairs the setting itself through the reference: a PosMode of 5 becomes 0 in EtsSettings, and
// the result is always a valid index into kModeIds.
int ShownMode() {
    int& mode = EtsSettings.PosMode;
    if (mode < 0 || mode > 2) mode = 0;
    return mode;
}

}  // namespace

// The radios use ranges of a single id because the range form passes the id to the handler, which
// lets one OnMode serve all three.
BEGIN_MESSAGE_MAP(CEtsOptionPage, CPage)
ON_COMMAND_RANGE(IDC_OPTION_VARIABLE, IDC_OPTION_VARIABLE, &CEtsOptionPage::OnMode)
ON_COMMAND_RANGE(IDC_OPTION_SMOOTH, IDC_OPTION_SMOOTH, &CEtsOptionPage::OnMode)
ON_COMMAND_RANGE(IDC_OPTION_FAST, IDC_OPTION_FAST, &CEtsOptionPage::OnMode)
ON_BN_CLICKED(kOptionRows[kOptionUse].ids[0], &CEtsOptionPage::OnUse)
ON_BN_CLICKED(kOptionRows[kOptionUse].ids[1], &CEtsOptionPage::OnUse)
ON_BN_CLICKED(kOptionRows[kOptionUse].ids[2], &CEtsOptionPage::OnUse)
ON_BN_CLICKED(IDC_OPTION_RESET, &CEtsOptionPage::OnReset)
END_MESSAGE_MAP()

CEtsOptionPage::CEtsOptionPage() : CPage(IDD_ETS_OPTION_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

BOOL CEtsOptionPage::OnInitDialog() {
    CDialog::OnInitDialog();
    // Fresh controls hold no option data yet; -1 keeps StoreControls from writing them over a
    // slot's values.
    m_Slot = -1;
    return TRUE;
}

void CEtsOptionPage::OnPageShown() { ApplyLanguage(1); }

void CEtsOptionPage::ApplyLanguage() {
    ShowEachThenSelected(ControllerState.SelectedEts, [this](int) { ApplyLanguage(0); });
}

void CEtsOptionPage::ApplyLanguage(int withTitle) {
    if (!m_hWnd) return;
    // The slot is written back so that SelectedEts and m_Slot agree while the controls are filled.
    m_Slot = SelectedEtsSlot();
    ControllerState.SelectedEts = m_Slot;
    const int mode = ShownMode();
    for (int m = 0; m < 3; ++m) CheckItem(*this, kModeIds[m], m == mode);
    if (withTitle) SetDlgItemText(IDC_OPTION_TITLE, EtsTitle(m_Slot).c_str());
    for (int axis = 0; axis < kOptionPageAxes; ++axis) {
        CheckItem(*this, kOptionRows[kOptionUse].ids[axis], EtsSettings.Use[m_Slot][axis] != 0);
        ShowAxis(axis, EtsOptionTable[m_Slot][axis]);
    }
    // Must come after the loop, since it reads the Use boxes that the loop has just set.
    EnableColumns();
}

void CEtsOptionPage::ShowAxis(int axis, const EtsOptionData& shown) {
    // RealOf and IntegerOf take a non-const reference, so they work on a local copy and the table
    // entry stays untouched.
    EtsOptionData option = shown;
    const int mode = ShownMode();
    for (int row = kOptionVel; row < static_cast<int>(std::size(kOptionRows)); ++row) {
        const int id = kOptionRows[row].ids[axis];
        if (const double* real = RealOf(option, row, mode)) ShowNumber(*this, id, *real, kOptionRows[row].decimals, -1);
        if (const int* integer = IntegerOf(option, row, mode)) {
            if (row == kOptionHwStartup)
                CheckItem(*this, id, *integer != 0);
            else
                ShowNumber(*this, id, *integer, 0, -1);
        }
    }
}

void CEtsOptionPage::EnableColumns() {
    for (int axis = 0; axis < kOptionPageAxes; ++axis) {
        const bool used = IsItemChecked(*this, kOptionRows[kOptionUse].ids[axis]);
        for (int row = kOptionVel; row < static_cast<int>(std::size(kOptionRows)); ++row)
            EnableItem(*this, kOptionRows[row].ids[axis], used);
    }
}

void CEtsOptionPage::StoreControls() {
    if (!m_hWnd || m_Slot < 0) return;
    for (int axis = 0; axis < kOptionPageAxes; ++axis) {
        EtsSettings.Use[m_Slot][axis] = IsItemChecked(*this, kOptionRows[kOptionUse].ids[axis]) ? 1 : 0;
        StoreAxis(axis, EtsOptionTable[m_Slot][axis]);
    }
}

// Writes the shown mode's fields and the values shared by all modes; the fields of the other two
// modes keep their contents.
void CEtsOptionPage::StoreAxis(int axis, EtsOptionData& option) const {
    const int mode = ShownMode();
    for (int row = kOptionVel; row < static_cast<int>(std::size(kOptionRows)); ++row) {
        const int id = kOptionRows[row].ids[axis];
        if (double* real = RealOf(option, row, mode)) *real = ReadNumber(*this, id);
        if (int* integer = IntegerOf(option, row, mode))
            *integer = row == kOptionHwStartup ? (IsItemChecked(*this, id) ? 1 : 0) : Truncated(ReadNumber(*this, id));
    }
}

void CEtsOptionPage::OnMode(UINT id) {
    // The search ends because the message map sends only the three listed ids here;
    // IDC_OPTION_FAST, for example, gives 2.
    int mode = 0;
    while (kModeIds[mode] != static_cast<int>(id)) ++mode;
    if (EtsSettings.PosMode == mode) return;
    // Storing must precede the change of PosMode, because StoreAxis picks its fields by that mode.
    // Going from Variable to Fast, the velocities on screen go to Vel0 and then Vel2 is shown; in
    // the reverse order they would overwrite Vel2.
    StoreControls();
    EtsSettings.PosMode = mode;
    ApplyLanguage(0);
}

// Stores the flags at once but not the numbers, which stay in the controls until StoreControls
// runs.
void CEtsOptionPage::OnUse() {
    if (m_Slot < 0) return;
    for (int axis = 0; axis < kOptionPageAxes; ++axis)
        EtsSettings.Use[m_Slot][axis] = IsItemChecked(*this, kOptionRows[kOptionUse].ids[axis]) ? 1 : 0;
    EnableColumns();
}

// Resets the option data and Use flags of all four slots, not only the shown one.
void CEtsOptionPage::OnReset() {
    SetEtsOptionDefaults(-1);
    ApplyLanguage(0);
}
