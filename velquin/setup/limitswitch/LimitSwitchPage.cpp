// CLimitSwitchPage: showing and storing one axis' switches and CAL/RM settings,
// the relieve velocity, the swap and the actions.
#include "velquin/setup/limitswitch/LimitSwitchPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/page/PageHost.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/limitswitch/LimitSwitchPageIds.h"
#include "velquin/setup/limitswitch/LimitSwitchValues.h"
#include "velquin/setup/limitswitch/SoftLimitsDlg.h"
#include "velquin/page/FitComboDropWidth.h"
#include "velquin/setup/shared/NumberFields.h"

namespace {

// Captions set from AxisSetupTexts after a language change, before and after the
// "CAL Required" gate: control, entry.
constexpr int kFirstCaptions[][2] = {
    {IDC_LS_READ, 7},
    {IDC_LS_WRITE, 10},
    {IDC_LS_STORE, 11},
    {IDC_LS_DEFAULTS, 8},
    {IDC_LS_COPY, 9},
    {IDC_LS_TO_AXIS, 20},
    {IDC_LS_CAL_SWITCH_LABEL, 42},
    {IDC_LS_RM_SWITCH_LABEL, 43},
    {IDC_LS_SWAP, 44},
    {IDC_LS_CAL_REQUIRED, 26},
};
// Entry 50 serves both "Enabled" check boxes, so one translation changes the two together.
constexpr int kLaterCaptions[][2] = {
    {IDC_LS_CAL_REQUIRED_LABEL, 45}, {IDC_LS_CAL_OFFSET_LABEL, 47}, {IDC_LS_RM_OFFSET_LABEL, 48},
    {IDC_LS_SOFT_LIMIT_LABEL, 49},   {IDC_LS_EDIT_LIMITS, 54},      {IDC_LS_NO_SET_LIMIT, 50},
    {IDC_LS_SOFT_LIMIT, 50},         {IDC_LS_RELIEVE_LABEL, 53},
};
// Entries of AxisSetupTexts: the first two frame the axis letter in the title, the others are the
// swap question and its caption.
constexpr int kTitleText = 0;
constexpr int kLimitsText = 1;
constexpr int kSwapQuestionText = 59;
constexpr int kSwapCaptionText = 60;
// Below this version the relieve velocity can be edited on the first axis alone, and
// OnRelieveChange carries it over to the other axes.
constexpr double kNewRelieveFirmware = 1.504;

const char* CalMark(int calRequired) { return calRequired ? "CAL!" : "CAL"; }

}  // namespace

// The soft limit label and the Edit Limits button share one handler. The handlers for the axis
// jump, read, write, store, defaults and copy are inherited, as this class declares none of them.
BEGIN_MESSAGE_MAP(CLimitSwitchPage, CAxisSetupPage)
ON_CBN_SELENDOK(IDC_LS_CAL_SWITCH, &CLimitSwitchPage::OnSwitchSelected)
ON_CBN_SELENDOK(IDC_LS_RM_SWITCH, &CLimitSwitchPage::OnSwitchSelected)
ON_EN_CHANGE(IDC_LS_RELIEVE_VEL, &CLimitSwitchPage::OnRelieveChange)
ON_BN_CLICKED(IDC_LS_SWAP, &CLimitSwitchPage::OnSwap)
ON_BN_CLICKED(IDC_LS_CAL_REQUIRED, &CLimitSwitchPage::OnCalRequired)
ON_BN_CLICKED(IDC_LS_EDIT_LIMITS, &CLimitSwitchPage::OnEditLimits)
ON_STN_CLICKED(IDC_LS_SOFT_LIMIT_LABEL, &CLimitSwitchPage::OnEditLimits)
ON_BN_CLICKED(IDC_LS_TO_AXIS, &CLimitSwitchPage::OnToOtherPage)
ON_BN_CLICKED(IDC_LS_READ, &CLimitSwitchPage::OnReadBox)
ON_BN_CLICKED(IDC_LS_WRITE, &CLimitSwitchPage::OnWriteBox)
ON_BN_CLICKED(IDC_LS_STORE, &CLimitSwitchPage::OnStoreBox)
ON_BN_CLICKED(IDC_LS_DEFAULTS, &CLimitSwitchPage::OnDefaults)
ON_BN_CLICKED(IDC_LS_COPY, &CLimitSwitchPage::OnCopy)
END_MESSAGE_MAP()

CLimitSwitchPage::CLimitSwitchPage()
    : CAxisSetupPage(IDD_LIMIT_SWITCH_PAGE, {IDC_LS_READ, IDC_LS_WRITE, IDC_LS_STORE}, kFirstAxisSlot) {}

// Binds the list, box and picture members to their controls. OnInitDialog fills the lists through
// these members, so the binding has to come first.
void CLimitSwitchPage::DoDataExchange(CDataExchange* dx) {
    CAxisSetupPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_LS_CAL_SWITCH, m_CalSwitchList);
    DDX_Control(dx, IDC_LS_RM_SWITCH, m_RmSwitchList);
    DDX_Control(dx, IDC_LS_CAL_MODE, m_CalModeList);
    DDX_Control(dx, IDC_LS_SWAP, m_SwapBox);
    DDX_Control(dx, IDC_LS_CAL_PICTURE, m_CalPicture);
    DDX_Control(dx, IDC_LS_RM_PICTURE, m_RmPicture);
}

// The base class runs first so that the controls are bound before the lists are filled. Both
// switch lists get the same items, in the order that SwitchListIndex and StoreSwitchListIndex
// count them: item 0 is "Disabled", 1 to 4 are the switch kinds.
BOOL CLimitSwitchPage::OnInitDialog() {
    CAxisSetupPage::OnInitDialog();
    for (CComboBox* list : {&m_CalSwitchList, &m_RmSwitchList}) {
        // Emptied first, so that items already in the list cannot shift the indexes.
        list->ResetContent();
        for (const char* item : kSwitchItems) list->AddString(item);
    }
    m_CalModeList.ResetContent();
    for (const char* item : kCalModeItems) m_CalModeList.AddString(item);
    m_SwitchPictures.Load();
    return TRUE;
}

// Brings the page up to date for the current axis: title if asked for, captions if the language
// changed, then the values. Without an axis it returns before the language change is taken, so the
// captions are not marked as done while nothing was written.
void CLimitSwitchPage::ApplyLanguage(int withTitle) {
    if (!HasAxis()) return;
    m_SwapBox.EnableWindow(ProgramSettings.ServiceMode ? TRUE : FALSE);
    if (withTitle) {
        const std::string title =
            AxisSetupText(kTitleText) + " " + kAxisLetters[m_CurrentAxis] + " " + AxisSetupText(kLimitsText);
        SetDlgItemText(IDC_LS_TITLE, title.c_str());
    }
    if (TakeLanguageChange()) SetCaptions();
    ShowValues();
}

// Writes the captions from the two tables and refits the drop widths of the switch lists. The CAL
// mark is set in between because it depends on the record and the firmware, not on a text entry.
void CLimitSwitchPage::SetCaptions() {
    for (const auto& [id, entry] : kFirstCaptions) SetDlgItemText(id, AxisSetupText(entry).c_str());
    // The comparison is strict: version 1.526 itself still gets a plain "CAL" and a disabled
    // label.
    const bool gate = ControllerState.FirmwareVersion > 1.526;
    SetDlgItemText(IDC_LS_CAL_MARK, CalMark(gate && Record().CalRequired));
    EnableItem(*this, IDC_LS_CAL_REQUIRED_LABEL, gate);
    for (const auto& [id, entry] : kLaterCaptions) SetDlgItemText(id, AxisSetupText(entry).c_str());
    FitComboDropWidth(m_CalSwitchList, *this);
    FitComboDropWidth(m_RmSwitchList, *this);
}

// Copies the current axis' record into the controls, the counterpart of StoreControls. Unit
// labels, decimals and enabling depend on the record and the controller, so they are refreshed on
// each call too.
void CLimitSwitchPage::ShowValues() {
    const AxisSettings& r = Record();
    const double firmware = ControllerState.FirmwareVersion;
    const int type = ControllerState.ControllerType;
    ShowUnitLabels(r.Dimension);
    // The CAL mode needs firmware 1.316 or later on a type other than 1, or a type with one of the
    // bits in 0x11000 set, whatever its firmware. Type 1 with firmware 1.4 leaves the list
    // disabled; type 0x1001 enables it.
    m_CalModeList.EnableWindow(((type != 1 && firmware >= 1.316) || (type & 0x11000) != 0) ? TRUE : FALSE);
    SelectItem(m_CalModeList, r.CalMode);
    FitComboDropWidth(m_CalModeList, *this);
    // An active switch with an unknown type or polarity gives index -1, which matches no item;
    // StoreControls then leaves those fields as they were.
    SelectItem(m_CalSwitchList, SwitchListIndex(r.LimitSw0Active, r.LimitSw0Type, r.LimitSw0Polarity));
    SelectItem(m_RmSwitchList, SwitchListIndex(r.LimitSwEndActive, r.LimitSwEndType, r.LimitSwEndPolarity));
    ShowSwitchPictures();
    m_SwapBox.SetCheck(r.LimitSwDirection ? BST_CHECKED : BST_UNCHECKED);
    CheckItem(*this, IDC_LS_CAL_REQUIRED, r.CalRequired != 0);
    const int decimals = UnitDecimalsOf(r.Dimension);
    // Small offsets get more decimals so that they do not round away: 0.005 with two unit decimals
    // is shown with four.
    ShowNumber(*this, IDC_LS_CAL_OFFSET, r.CalibOffset, OffsetDecimals(r.CalibOffset, decimals), -1);
    ShowNumber(*this, IDC_LS_RM_OFFSET, r.RmOffset, OffsetDecimals(r.RmOffset, decimals), -1);
    // Inverted: the box reads "Enabled" while the field says that no limit is set. StoreControls
    // turns it back the same way.
    CheckItem(*this, IDC_LS_NO_SET_LIMIT, r.NoSetLimit == 0);
    CheckItem(*this, IDC_LS_SOFT_LIMIT, r.SoftLimit != 0);
    ShowNumber(*this, IDC_LS_CAL_VEL1, r.CalVel1, 3, -1);
    ShowNumber(*this, IDC_LS_CAL_VEL2, r.CalVel2, 3, -1);
    ShowNumber(*this, IDC_LS_RM_VEL1, r.RmVel1, 3, -1);
    ShowNumber(*this, IDC_LS_RM_VEL2, r.RmVel2, 3, -1);
    ShowRelieveVelocity();
    ShowNumber(*this, IDC_LS_TIMEOUT, Record().CalTimeout, 0, 0);
    EnableActionBoxes(ControllerState.Connected != 0);
    // Extended mode is taken from the first axis' record, whichever axis is shown.
    EnableCalRmVelocities(AxisSettingsTable[0].ExtMode);
}

std::span<const int> CLimitSwitchPage::NumberFieldIds() const {
    static constexpr int kIds[] = {IDC_LS_CAL_OFFSET, IDC_LS_RM_OFFSET, IDC_LS_RELIEVE_VEL, IDC_LS_CAL_VEL1,
                                   IDC_LS_CAL_VEL2,   IDC_LS_RM_VEL1,   IDC_LS_RM_VEL2,     IDC_LS_TIMEOUT};
    return kIds;
}

// Writes the controls back into the current axis' record. It does nothing before the window exists
// or without an axis, since there would be no controls to read or no record to fill. The relieve
// velocity is left out because its text is rounded; OnRelieveChange stores it while it is typed.
void CLimitSwitchPage::StoreControls() {
    if (!m_hWnd || !HasAxis()) return;
    AxisSettings& r = Record();
    StoreSelection(m_CalModeList, r.CalMode);
    StoreSwitchListIndex(m_CalSwitchList.GetCurSel(), r.LimitSw0Active, r.LimitSw0Type, r.LimitSw0Polarity);
    StoreSwitchListIndex(m_RmSwitchList.GetCurSel(), r.LimitSwEndActive, r.LimitSwEndType, r.LimitSwEndPolarity);
    r.LimitSwDirection = m_SwapBox.GetCheck() == BST_CHECKED ? 1 : 0;
    r.CalRequired = IsItemChecked(*this, IDC_LS_CAL_REQUIRED) ? 1 : 0;
    StoreNumber(*this, IDC_LS_CAL_OFFSET, r.CalibOffset, 63);
    StoreNumber(*this, IDC_LS_RM_OFFSET, r.RmOffset, 63);
    r.SoftLimit = IsItemChecked(*this, IDC_LS_SOFT_LIMIT) ? 1 : 0;
    r.NoSetLimit = IsItemChecked(*this, IDC_LS_NO_SET_LIMIT) ? 0 : 1;
    StoreNumber(*this, IDC_LS_CAL_VEL1, r.CalVel1, 63);
    StoreNumber(*this, IDC_LS_CAL_VEL2, r.CalVel2, 63);
    StoreNumber(*this, IDC_LS_RM_VEL1, r.RmVel1, 63);
    StoreNumber(*this, IDC_LS_RM_VEL2, r.RmVel2, 63);
    StoreInteger(*this, IDC_LS_TIMEOUT, r.CalTimeout, 63);
}

// Offsets carry the plain unit, the relieve, CAL and RM velocities the unit per time.
void CLimitSwitchPage::ShowUnitLabels(int unit) {
    const std::string name = UnitName(unit);
    SetDlgItemText(IDC_LS_CAL_OFFSET_UNIT, name.c_str());
    SetDlgItemText(IDC_LS_RM_OFFSET_UNIT, name.c_str());
    const std::string velocity = VelocityUnit(unit);
    for (int id : {IDC_LS_RELIEVE_UNIT, IDC_LS_CAL_VEL_UNIT, IDC_LS_RM_VEL_UNIT}) SetDlgItemText(id, velocity.c_str());
}

void CLimitSwitchPage::ShowSwitchPictures() {
    m_SwitchPictures.Show(m_CalPicture, m_CalSwitchList);
    m_SwitchPictures.Show(m_RmPicture, m_RmSwitchList);
}

// The four CAL/RM velocities and the relieve velocity are never enabled together. Extended mode
// counts only above firmware 1.318 or on a type with a bit of 0x11000; otherwise it is taken as
// off. With firmware 1.4 and the mode off, the relieve field is open on the first axis alone.
void CLimitSwitchPage::EnableCalRmVelocities(int extendedMode) {
    const double firmware = ControllerState.FirmwareVersion;
    const int e = (firmware > 1.318 || (ControllerState.ControllerType & 0x11000) != 0) ? extendedMode : 0;
    for (int id : {IDC_LS_CAL_VEL1, IDC_LS_CAL_VEL2, IDC_LS_RM_VEL1, IDC_LS_RM_VEL2}) EnableItem(*this, id, e != 0);
    EnableItem(*this, IDC_LS_RELIEVE_VEL, e == 0 && (m_CurrentAxis == 0 || firmware >= kNewRelieveFirmware));
}

void CLimitSwitchPage::ShowRelieveVelocity() {
    const AxisSettings& r = Record();
    const double factor = RelieveFactor(r.Pitch, r.Gear, r.Dimension);
    if (factor == 0.0) return;
    // The shown text is rounded: it must not replace the value it shows.
    m_ShowingRelieve = true;
    ShowNumber(*this, IDC_LS_RELIEVE_VEL, r.CalBSpeed * factor, 6, 0);
    m_ShowingRelieve = false;
}

// Turns the typed velocity into CalBSpeed at each change of the text. It leaves the record alone
// while the page itself writes the field, and on axes that old firmware does not let the user set.
void CLimitSwitchPage::OnRelieveChange() {
    const bool oldFirmware = ControllerState.FirmwareVersion < kNewRelieveFirmware;
    if (m_ShowingRelieve || (oldFirmware && m_CurrentAxis != 0)) return;
    CString text;
    GetDlgItemText(IDC_LS_RELIEVE_VEL, text);
    if (text.IsEmpty()) return;
    const double v = ReadNumber(*this, IDC_LS_RELIEVE_VEL, 63);
    // Keeps the last value while the text is still incomplete, such as "0" or "0.0" on the way to
    // "0.05".
    if (v <= 0.0001) return;
    AxisSettings& r = Record();
    // Guarded as the display is: a zero Pitch or Gear would make CalBSpeed infinite.
    const double factor = RelieveFactor(r.Pitch, r.Gear, r.Dimension);
    if (factor == 0.0) return;
    // With Pitch 2, Gear 1 and a length unit other than degrees the factor is 0.02, so a typed 0.1
    // is stored as 5.
    const double s = v / factor;
    r.CalBSpeed = s;
    if (!oldFirmware) return;
    const AxisSettings& x = AxisSettingsTable[0];
    for (int axis = 1; axis < kAxisCount; ++axis) {
        AxisSettings& other = AxisSettingsTable[axis];
        // Scales CalBSpeed so that CalBSpeed x Pitch / Gear stays equal on each axis. If the first
        // axis has Pitch 2 and another Pitch 4, both with Gear 1, the ratio is 0.5 and 5 becomes
        // 2.5.
        const double ratio = (x.Pitch / x.Gear) / (other.Pitch / other.Gear);
        // The range also rejects the zero, infinite or NaN ratio that a zero Pitch or Gear of the
        // other axis produces; that axis keeps its speed.
        if (ratio > 0.000001 && ratio < 10000000) other.CalBSpeed = s * ratio;
    }
}

void CLimitSwitchPage::OnSwitchSelected() { ShowSwitchPictures(); }

// The auto check box has already toggled when this runs, so the question comes after the change on
// screen. OK stores the new state; any other answer puts the box back to what the record holds.
void CLimitSwitchPage::OnSwap() {
    const bool checked = m_SwapBox.GetCheck() == BST_CHECKED;
    const int answer = MessageBox(AxisSetupText(kSwapQuestionText).c_str(), AxisSetupText(kSwapCaptionText).c_str(),
                                  MB_OKCANCEL | MB_ICONEXCLAMATION);
    AxisSettings& r = Record();
    if (answer == IDOK)
        r.LimitSwDirection = checked ? 1 : 0;
    else
        m_SwapBox.SetCheck(r.LimitSwDirection ? BST_CHECKED : BST_UNCHECKED);
}

// Stores the check at once, without waiting for StoreControls, so that the mark below the CAL
// picture and the record change together.
void CLimitSwitchPage::OnCalRequired() {
    AxisSettings& r = Record();
    r.CalRequired = IsItemChecked(*this, IDC_LS_CAL_REQUIRED) ? 1 : 0;
    SetDlgItemText(IDC_LS_CAL_MARK, CalMark(r.CalRequired));
}

// Runs the dialog modally over the main window, or without a given parent when the page has no
// host. The dialog works on the table of all axes, not just the current one.
void CLimitSwitchPage::OnEditLimits() {
    CSoftLimitsDlg dialog(m_pHost ? &m_pHost->MainWindow() : nullptr);
    dialog.DoModal();
}
