// CAxesPage: showing and storing one axis' record, the unit change, the live
// Gear/Pitch rescaling and the actions.
#include "velquin/setup/axes/AxesPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/axes/AxesPageIds.h"
#include "velquin/setup/axes/AxisDisplay.h"
#include "velquin/page/FitComboDropWidth.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/setup/shared/LengthUnits.h"
#include "velquin/setup/shared/NumberFields.h"
#include "velquin/setup/shared/SetupFields.h"
#include "velquin/texts/NumberHelpers.h"

#include <cstdio>

namespace {

// Gear and pitch below this count as not set, which keeps OnRatioChange from dividing by zero or
// by a half-typed value.
constexpr double kTiny = 0.000001;

// Captions set from AxisSetupTexts after a language change: control, entry.
constexpr int kCaptions[][2] = {
    {IDC_AXIS_ACTIVE_LABEL, 21},
    {IDC_AXIS_UNIT_LABEL, 23},
    {IDC_AXIS_DIRECTION, 28},
    {IDC_AXIS_DIRECTION_LABEL, 27},
    {IDC_AXIS_EXT_MODE, 50},
    {IDC_AXIS_EXT_MODE_LABEL, 29},
    {IDC_AXIS_PITCH_LABEL, 25},
    {IDC_AXIS_GEAR_LABEL, 24},
    {IDC_AXIS_VEL_LABEL, 30},
    {IDC_AXIS_SEC_VEL_LABEL, 33},
    {IDC_AXIS_ACCEL_LABEL, 31},
    {IDC_AXIS_STOP_ACCEL_LABEL, 32},
    {IDC_AXIS_BACKLASH_LABEL, 40},
    {IDC_AXIS_USTEPS_LABEL, 41},
    {IDC_AXIS_MOTOR_CURRENT_LABEL, 34},
    {IDC_AXIS_REDUCTION_LABEL, 35},
    {IDC_AXIS_REDUCTION_DELAY_LABEL, 36},
    {IDC_AXIS_MOTOR_STEPS_LABEL, 37},
    {IDC_AXIS_MOTOR_TABLE_LABEL, 38},
    {IDC_AXIS_TO_LIMITS, 19},
    {IDC_AXIS_READ, 7},
    {IDC_AXIS_WRITE, 10},
    {IDC_AXIS_STORE, 11},
    {IDC_AXIS_COPY, 9},
    {IDC_AXIS_DEFAULTS, 8},
};
// The three texts are added in this order, so list position 0..2 stands for Active -1..1.
constexpr int kActiveTexts = 2;   // AxisSetupTexts 2..4
constexpr int kModuloTexts = 63;  // 63..67
constexpr int kTitleText = 0;
constexpr int kMaxCurText = 39;
constexpr int kUnsupportedText = 55;
// This is both a unit code and a position in the unit list, since the list is filled in the order
// of the codes.
constexpr int kMillimetreVelocityUnit = 9;

// The format must take exactly one double. Longer results are cut to 63 characters by snprintf.
std::string Printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// EN_CHANGE also fires when the program sets the text, so filling the page runs the Gear and Pitch
// handlers too. CBN_SELENDOK comes only from a choice by the user, so SelectItem does not start a
// unit conversion. The button handlers are inherited from CAxisSetupPage.
BEGIN_MESSAGE_MAP(CAxesPage, CAxisSetupPage)
ON_EN_CHANGE(IDC_AXIS_GEAR, &CAxesPage::OnGearChange)
ON_EN_CHANGE(IDC_AXIS_PITCH, &CAxesPage::OnPitchChange)
ON_CBN_SELENDOK(IDC_AXIS_UNIT, &CAxesPage::OnUnitSelected)
ON_CBN_SELENDOK(IDC_AXIS_ACTIVE, &CAxesPage::OnActiveSelected)
ON_BN_CLICKED(IDC_AXIS_TO_LIMITS, &CAxesPage::OnToOtherPage)
ON_BN_CLICKED(IDC_AXIS_READ, &CAxesPage::OnReadBox)
ON_BN_CLICKED(IDC_AXIS_WRITE, &CAxesPage::OnWriteBox)
ON_BN_CLICKED(IDC_AXIS_STORE, &CAxesPage::OnStoreBox)
ON_BN_CLICKED(IDC_AXIS_DEFAULTS, &CAxesPage::OnDefaults)
ON_BN_CLICKED(IDC_AXIS_COPY, &CAxesPage::OnCopy)
END_MESSAGE_MAP()

CAxesPage::CAxesPage()
    : CAxisSetupPage(IDD_AXES_PAGE, {IDC_AXIS_READ, IDC_AXIS_WRITE, IDC_AXIS_STORE}, kFirstLimitSwitchSlot) {}

// The lists are bound to their members here. Before this has run, m_ActiveList, m_UnitList and
// m_ModuloList have no window to fill or read.
void CAxesPage::DoDataExchange(CDataExchange* dx) {
    CAxisSetupPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_AXIS_ACTIVE, m_ActiveList);
    DDX_Control(dx, IDC_AXIS_UNIT, m_UnitList);
    DDX_Control(dx, IDC_AXIS_MODULO, m_ModuloList);
}

// The previous ratios are cleared after the base class has set up the page, so a new window does
// not rescale from values kept by the page object from an earlier one.
BOOL CAxesPage::OnInitDialog() {
    CAxisSetupPage::OnInitDialog();
    m_PreviousGear = m_PreviousPitch = 0.0;
    return TRUE;
}

// Emptying a list also drops its selection, so ShowValues has to run afterwards to select the
// record's values again.
void CAxesPage::FillLists() {
    m_ActiveList.ResetContent();
    for (int i = 0; i < 3; ++i) m_ActiveList.AddString(AxisSetupText(kActiveTexts + i).c_str());
    FitComboDropWidth(m_ActiveList, *this);
    m_UnitList.ResetContent();
    // Positions must equal unit codes, because Dimension is selected and stored by position. The
    // loop therefore stops one short, and the last entry, code 9, is added separately with its
    // longer name.
    for (int unit = 0; unit < kUnitCodeCount - 1; ++unit) m_UnitList.AddString(UnitName(unit).c_str());
    m_UnitList.AddString((UnitName(kMillimetreVelocityUnit) + " + mm vel").c_str());
    m_ModuloList.ResetContent();
    for (int i = 0; i < 5; ++i) m_ModuloList.AddString(AxisSetupText(kModuloTexts + i).c_str());
    FitComboDropWidth(m_ModuloList, *this);
    for (const auto& [id, entry] : kCaptions) SetDlgItemText(id, AxisSetupText(entry).c_str());
    FitComboDropWidth(m_UnitList, *this);
}

// Does nothing while no axis is chosen, since both the title and the record depend on
// m_CurrentAxis. A nonzero withTitle also rewrites the title with the axis letter.
void CAxesPage::ApplyLanguage(int withTitle) {
    if (!HasAxis()) return;
    if (withTitle) {
        const std::string title = AxisSetupText(kTitleText) + " " + kAxisLetters[m_CurrentAxis];
        SetDlgItemText(IDC_AXIS_TITLE, title.c_str());
    }
    // The lists are refilled before the values are shown; the other way round the new selections
    // would be lost.
    if (TakeLanguageChange()) FillLists();
    ShowValues();
}

// Copies the record and the controller-wide values into the controls and greys out what the
// firmware, controller type or axis does not offer. Greyed fields still get their value, so
// StoreControls can read them back.
void CAxesPage::ShowValues() {
    const AxisSettings& r = Record();
    const double firmware = ControllerState.FirmwareVersion;
    const int type = ControllerState.ControllerType;
    ShowUnitLabels(r.Dimension);
    // Active runs from -1 and the list from 0: -1 selects the first entry, 0 the second and 1 the
    // third.
    SelectItem(m_ActiveList, r.Active + 1);
    CheckItem(*this, IDC_AXIS_DIRECTION, r.AxisDirection != 0);
    CheckItem(*this, IDC_AXIS_EXT_MODE, r.ExtMode != 0);
    SelectItem(m_UnitList, r.Dimension);
    // Setting these texts runs the live rescaling, which reads the record.
    ShowNumber(*this, IDC_AXIS_GEAR, Record().Gear, 6, 3);
    // The change handler takes the shown number as the new ratio and the record's number as the
    // previous one. Both agree up to the shown decimals, so the factor is about 1 and CalBSpeed
    // practically keeps its value.
    ShowNumber(*this, IDC_AXIS_PITCH, Record().Pitch, 7, 3);
    SelectItem(m_ModuloList, r.ModuloMode);
    EnableItem(*this, IDC_AXIS_MODULO, firmware > 1.525);
    EnableItem(*this, IDC_AXIS_MODULO_LABEL, firmware > 1.525);
    ShowNumber(*this, IDC_AXIS_ECO_MOVE, r.EcoMove, 0, 0);
    EnableItem(*this, IDC_AXIS_ECO_MOVE, firmware >= 1.5698);
    EnableItem(*this, IDC_AXIS_ECO_MOVE_LABEL, firmware >= 1.5698);
    // Autostatus is taken from the first record whichever axis is shown.
    SetDlgItemText(IDC_AXIS_AUTOSTATUS, ("Autostatus: " + std::to_string(AxisSettingsTable[0].Autostatus)).c_str());
    ShowNumber(*this, IDC_AXIS_MOTOR_CURRENT, r.MotorCurrent, 2, -1);
    SetDlgItemInt(IDC_AXIS_REDUCTION, r.CurrentReduction);
    SetDlgItemInt(IDC_AXIS_REDUCTION_DELAY, r.CurrentDelay);
    SetDlgItemInt(IDC_AXIS_MOTOR_STEPS, r.MotorSteps);
    SetDlgItemInt(IDC_AXIS_MOTOR_TABLE, r.MotorTable);
    // A negative MaxCurrent means there is no value to show, and the text is left blank; 0 is
    // still printed.
    SetDlgItemText(IDC_AXIS_MAX_CURRENT,
                   r.MaxCurrent >= 0 ? (AxisSetupText(kMaxCurText) + Printed(" %.2lf A", r.MaxCurrent)).c_str() : "");
    // The velocity is rounded by its size first, then printed with up to eight and at least three
    // decimals.
    ShowNumber(*this, IDC_AXIS_VEL, RoundVelocityForDisplay(r.Vel), 8, 3);
    const AccelFormat accel = AccelDisplayFormat(r.Accel);
    ShowNumber(*this, IDC_AXIS_ACCEL, r.Accel, accel.decimals, accel.minDecimals);
    const AccelFormat stop = StopAccelDisplayFormat(r.StopAccel);
    ShowNumber(*this, IDC_AXIS_STOP_ACCEL, r.StopAccel, stop.decimals, stop.minDecimals);
    CheckItem(*this, IDC_AXIS_ACCEL_FUNC, r.AccelFunc != 0);
    // Type 1 has neither of the two mask bits, so it leaves the field grey with any firmware.
    // Other types need firmware 1.14, unless bit 0x1000 or 0x10000 is set, which enables it with
    // older firmware as well.
    EnableItem(*this, IDC_AXIS_SEC_VEL, (type != 1 && firmware >= 1.14) || (type & 0x11000) != 0);
    ShowNumber(*this, IDC_AXIS_SEC_VEL, r.SecVel, 3, -1);
    // These settings apply to the whole controller and can be edited on the first axis' page only.
    for (int id : {IDC_AXIS_EXT_MODE, IDC_AXIS_MOVE_DELAY, IDC_AXIS_MOVE_PAUSE, IDC_AXIS_USTEPS})
        EnableItem(*this, id, m_CurrentAxis == 0);
    EnableActionBoxes(ControllerState.Connected != 0);
    // These three come from ControllerState and not from the record, so each axis page shows the
    // same numbers.
    SetDlgItemInt(IDC_AXIS_MOVE_DELAY, ControllerState.MoveDelay);
    SetDlgItemInt(IDC_AXIS_MOVE_PAUSE, ControllerState.MovePause);
    SetDlgItemInt(IDC_AXIS_USTEPS, ControllerState.uSteps);
    ShowNumber(*this, IDC_AXIS_BACKLASH, r.BackLash, 2, 1);
    EnableItem(*this, IDC_AXIS_BACKLASH, firmware > 1.402);
}

// The array is static, so the returned span stays valid after the call. It names each edit field
// of the template; a new edit field belongs here too.
std::span<const int> CAxesPage::NumberFieldIds() const {
    static constexpr int kIds[] = {
        IDC_AXIS_PITCH,           IDC_AXIS_GEAR,     IDC_AXIS_MOVE_DELAY,    IDC_AXIS_MOVE_PAUSE,
        IDC_AXIS_USTEPS,          IDC_AXIS_VEL,      IDC_AXIS_SEC_VEL,       IDC_AXIS_ACCEL,
        IDC_AXIS_STOP_ACCEL,      IDC_AXIS_BACKLASH, IDC_AXIS_MOTOR_CURRENT, IDC_AXIS_REDUCTION,
        IDC_AXIS_REDUCTION_DELAY, IDC_AXIS_ECO_MOVE, IDC_AXIS_MOTOR_STEPS,   IDC_AXIS_MOTOR_TABLE};
    return kIds;
}

// The reverse of ShowValues. Without a window or a chosen axis there is nothing to read, and the
// record stays untouched.
void CAxesPage::StoreControls() {
    if (!m_hWnd || !HasAxis()) return;
    AxisSettings& r = Record();
    // The list position is prepared from the record first, so when nothing is selected the +1 and
    // -1 cancel out and Active keeps its value.
    int active = r.Active + 1;
    StoreSelection(m_ActiveList, active);
    r.Active = active - 1;
    r.AxisDirection = IsItemChecked(*this, IDC_AXIS_DIRECTION) ? 1 : 0;
    // The box is disabled on the other axes' pages, so only the first page decides, and its state
    // goes into every record to keep them equal.
    if (m_CurrentAxis == 0) {
        const int extended = IsItemChecked(*this, IDC_AXIS_EXT_MODE) ? 1 : 0;
        for (AxisSettings& each : AxisSettingsTable) each.ExtMode = extended;
    }
    StoreSelection(m_UnitList, r.Dimension);
    // Only the two ratios are written here; CalBSpeed was already rescaled while they were typed.
    StoreNumber(*this, IDC_AXIS_GEAR, r.Gear);
    StoreNumber(*this, IDC_AXIS_PITCH, r.Pitch);
    StoreSelection(m_ModuloList, r.ModuloMode);
    StoreNumber(*this, IDC_AXIS_MOTOR_CURRENT, r.MotorCurrent);
    StoreInteger(*this, IDC_AXIS_REDUCTION, r.CurrentReduction);
    StoreInteger(*this, IDC_AXIS_REDUCTION_DELAY, r.CurrentDelay);
    StoreInteger(*this, IDC_AXIS_MOTOR_STEPS, r.MotorSteps);
    StoreInteger(*this, IDC_AXIS_MOTOR_TABLE, r.MotorTable);
    StoreInteger(*this, IDC_AXIS_ECO_MOVE, r.EcoMove);
    StoreNumber(*this, IDC_AXIS_VEL, r.Vel);
    StoreNumber(*this, IDC_AXIS_ACCEL, r.Accel);
    StoreNumber(*this, IDC_AXIS_STOP_ACCEL, r.StopAccel);
    r.AccelFunc = IsItemChecked(*this, IDC_AXIS_ACCEL_FUNC) ? 1 : 0;
    StoreNumber(*this, IDC_AXIS_SEC_VEL, r.SecVel);
    // This also runs on pages where the fields are disabled; they hold the values ShowValues put
    // there, so the numbers survive the round trip.
    StoreInteger(*this, IDC_AXIS_MOVE_DELAY, ControllerState.MoveDelay);
    StoreInteger(*this, IDC_AXIS_MOVE_PAUSE, ControllerState.MovePause);
    StoreInteger(*this, IDC_AXIS_USTEPS, ControllerState.uSteps);
    StoreNumber(*this, IDC_AXIS_BACKLASH, r.BackLash);
}

// The unit comes as a parameter and only the Active code is read from the record, so both must be
// current when this is called.
void CAxesPage::ShowUnitLabels(int unit) {
    const AxisSettings& r = Record();
    SetDlgItemText(IDC_AXIS_ACTIVE_CODE, ("[" + std::to_string(r.Active) + "]").c_str());
    SetDlgItemText(IDC_AXIS_UNIT_CODE, ("[" + std::to_string(unit) + "]").c_str());
    SetDlgItemText(IDC_AXIS_PITCH_UNIT, "mm");
    const std::string perRevolution = "/" + UnitName(4);
    SetDlgItemText(IDC_AXIS_MOTOR_STEPS_UNIT, perRevolution.c_str());
    SetDlgItemText(IDC_AXIS_USTEPS_UNIT, perRevolution.c_str());
    const std::string velocity = VelocityUnit(unit);
    SetDlgItemText(IDC_AXIS_VEL_UNIT, velocity.c_str());
    SetDlgItemText(IDC_AXIS_SEC_VEL_UNIT, velocity.c_str());
    // Codes 3 and 4 show acceleration in their own unit per second squared, all others in m/s².
    // The \xB2 byte is the superscript two in the Western ANSI code page.
    const std::string accel = unit == 3 || unit == 4 ? UnitName(unit) + "/s\xB2" : "m/s\xB2";
    SetDlgItemText(IDC_AXIS_ACCEL_UNIT, accel.c_str());
    SetDlgItemText(IDC_AXIS_STOP_ACCEL_UNIT, accel.c_str());
    SetDlgItemText(IDC_AXIS_BACKLASH_UNIT, "\xB5m");
}

// Keeps CalBSpeed in step with the ratio: it grows with the gear and shrinks with the pitch. With
// CalBSpeed 10, gear 1 to 2 gives 10 * 2 / 1 = 20, and pitch 4 to 2 gives 10 * 4 / 2 = 20. Typing
// in steps gives the same end value: gear 4, then 1, then 12 gives 2.5 and then 30, which is 10 *
// 12 / 4.
void CAxesPage::OnRatioChange(int id, double& field, double& previous, bool isGear) {
    CString text;
    GetDlgItemText(id, text);
    if (text.IsEmpty()) return;
    const double v = ReadNumber(*this, id);
    // An emptied field or a beginning such as "0." is passed over, so the record keeps the last
    // usable ratio as the base for the next one.
    if (v < kTiny) return;
    // The old value must be saved before it is overwritten. If neither the field nor an earlier
    // entry gives a usable ratio, the new one is stored without rescaling.
    if (field > kTiny) previous = field;
    field = v;
    if (previous < kTiny) return;
    double& relieve = Record().CalBSpeed;
    relieve = isGear ? relieve * v / previous : relieve * previous / v;
}

void CAxesPage::OnGearChange() { OnRatioChange(IDC_AXIS_GEAR, Record().Gear, m_PreviousGear, true); }

void CAxesPage::OnPitchChange() { OnRatioChange(IDC_AXIS_PITCH, Record().Pitch, m_PreviousPitch, false); }

void CAxesPage::OnUnitSelected() {
    AxisSettings& r = Record();
    // Firmware before 1.279 does not get code 9. The old selection is put back, so the comparison
    // below finds no change and the handler ends there.
    if (ControllerState.FirmwareVersion < 1.279 && m_UnitList.GetCurSel() == kMillimetreVelocityUnit) {
        MessageBox(AxisSetupText(kUnsupportedText).c_str(), nullptr, MB_OK | MB_ICONWARNING);
        SelectItem(m_UnitList, r.Dimension);
    }
    const int old = r.Dimension;
    StoreSelection(m_UnitList, r.Dimension);
    if (r.Dimension == old) return;
    const int now = r.Dimension;
    // The typed numbers still belong to the old unit, so they go into the record before it is
    // converted; otherwise unsaved input would be missed. This also brings uSteps up to date for
    // the conversion.
    StoreControls();
    ConvertLengthUnits(r, old, now, ControllerState.uSteps);
    ShowUnitLabels(now);
}

// Stores the choice at once, so that the bracketed code beside the list, which is read from the
// record, follows it.
void CAxesPage::OnActiveSelected() {
    AxisSettings& r = Record();
    int active = r.Active + 1;
    StoreSelection(m_ActiveList, active);
    r.Active = active - 1;
    ShowUnitLabels(r.Dimension);
}
