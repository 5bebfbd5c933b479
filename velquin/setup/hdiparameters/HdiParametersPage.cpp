/*
 * Moves the HDI settings between the stored records and the page's controls. ApplyLanguage sets
 * the texts and ends in ShowValues, which fills the controls and enables them by the gates;
 * StoreControls reads them back under the storage gates. A setting with one control for all axes
 * is shown from record 0 and written to all records, except HdiMode, which is used in record 0
 * alone. The toggle boxes and the key mode write their setting at once, and the mirrored travel
 * edits keep each other equal through their change notifications.
 */
#include "velquin/setup/hdiparameters/HdiParametersPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/hdiparameters/HdiParameterRules.h"
#include "velquin/setup/hdiparameters/HdiParametersPageIds.h"
#include "velquin/page/FitComboDropWidth.h"
#include "velquin/setup/shared/SetupFields.h"
#include "velquin/texts/TextTables.h"

#include <iterator>

namespace {

// For the mode, curve and key mode lists the item's position is the stored number itself, so their
// entries cannot be reordered freely.
constexpr const char* kModeItems[] = {"0 [disabled]", "1", "2 [enabled with position count]*", "3", "4", "5"};
// Here position and value differ: -1 is item 3 and -2 is item 4. The order must stay in step with
// DirectionIndex and DirectionOfIndex.
constexpr const char* kDirectionItems[] = {"0 (Off)", "1 (On)", "2 (On, with current reduction)*", "-1 (On, reversed)",
                                           "-2 (On, reversed, with current reduction)"};
constexpr const char* kCurveItems[] = {"0 [logarithmic]*", "1 [linear]", "2 [quadratic]"};
constexpr const char* kKeyModeItems[] = {"0 [Disabled]", "1 [Preset to KeySpeed1]", "2 [Preset to KeySpeed2]"};
constexpr const char* kZwAxisItems[] = {"X", "Y", "Z", "A"};
constexpr int kEditLength = 39;
constexpr int kMirrorLength = 15;

// N is taken from the table, so a new item needs no count elsewhere. The reset makes a second fill
// replace the items instead of doubling them.
template <size_t N>
void Fill(CComboBox& list, const char* const (&items)[N]) {
    list.ResetContent();
    for (const char* item : items) list.AddString(item);
}

// Worked out anew on each call, so a changed type, firmware or Extended mode counts from the next
// call on.
HdiGates Gates() {
    return HdiGatesFor(ControllerState.ControllerType, ControllerState.FirmwareVersion, AxisSettingsTable[0].ExtMode);
}

// Disabled edits are filled as well. This matters where StorePerAxis later reads them under a
// wider gate than the one that enables them.
void ShowPerAxis(CWnd& page, const int (&ids)[4], double AxisSettings::*field, bool enable) {
    for (int axis = 0; axis < kAxisCount; ++axis) {
        ShowNumber(page, ids[axis], AxisSettingsTable[axis].*field, 3, 3);
        EnableItem(page, ids[axis], enable);
    }
}

// Reads the four edits whether or not they are enabled or visible; checking the gate is left to
// the caller.
void StorePerAxis(const CWnd& page, const int (&ids)[4], double AxisSettings::*field) {
    for (int axis = 0; axis < kAxisCount; ++axis)
        AxisSettingsTable[axis].*field = ReadNumber(page, ids[axis], kEditLength);
}

// Axes that differed before agree afterwards, although the page showed X's value alone.
template <typename T>
void StoreIntoAll(int AxisSettings::*field, T value) {
    for (AxisSettings& r : AxisSettingsTable) r.*field = value;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHdiParametersPage, CSetupPage)
ON_BN_CLICKED(IDC_HDI_HW_TOGGLE, &CHdiParametersPage::OnHwToggle)
ON_BN_CLICKED(IDC_HDI_KEY_TOGGLE, &CHdiParametersPage::OnKeyToggle)
ON_BN_CLICKED(IDC_HDI_LED100, &CHdiParametersPage::OnLed100)
ON_CBN_SELENDOK(IDC_HDI_KEY_MODE, &CHdiParametersPage::OnKeyModeSelected)
ON_EN_CHANGE(IDC_HDI_ZW_TRAVEL1, &CHdiParametersPage::OnTravel1Change)
ON_EN_CHANGE(IDC_HDI_ZW_MIRROR1, &CHdiParametersPage::OnMirror1Change)
ON_EN_CHANGE(IDC_HDI_ZW_TRAVEL3, &CHdiParametersPage::OnTravel3Change)
ON_EN_CHANGE(IDC_HDI_ZW_MIRROR3, &CHdiParametersPage::OnMirror3Change)
END_MESSAGE_MAP()

CHdiParametersPage::CHdiParametersPage() : CSetupPage(IDD_HDI_PARAMETERS_PAGE, {}, RightClick::ControllerMenu) {}

void CHdiParametersPage::DoDataExchange(CDataExchange* dx) {
    CSetupPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_HDI_JOY_MODE, m_ModeList);
    for (int axis = 0; axis < kAxisCount; ++axis) {
        DDX_Control(dx, kHdiDirectionLists[axis], m_DirectionLists[axis]);
        DDX_Control(dx, kHdiCurveLists[axis], m_CurveLists[axis]);
    }
    DDX_Control(dx, IDC_HDI_KEY_MODE, m_KeyModeList);
    DDX_Control(dx, IDC_HDI_ZW_AXIS, m_ZwAxisList);
}

BOOL CHdiParametersPage::OnInitDialog() {
    CSetupPage::OnInitDialog();
    // The base call has to come first: it leads to DoDataExchange, which attaches the list members
    // used from here on.
    FillLists();
    ApplyLanguage();
    return TRUE;
}

void CHdiParametersPage::FillLists() {
    Fill(m_ModeList, kModeItems);
    for (int axis = 0; axis < kAxisCount; ++axis) {
        Fill(m_DirectionLists[axis], kDirectionItems);
        Fill(m_CurveLists[axis], kCurveItems);
    }
    Fill(m_KeyModeList, kKeyModeItems);
    Fill(m_ZwAxisList, kZwAxisItems);
}

// The lists must be filled by now, since ShowValues selects items in them. Because ShowValues
// rewrites the controls, anything typed but not yet stored is lost here.
void CHdiParametersPage::ApplyLanguage() {
    FitComboDropWidth(m_ModeList, *this);
    for (CComboBox& list : m_DirectionLists) FitComboDropWidth(list, *this);
    FitComboDropWidth(m_KeyModeList, *this);
    for (CComboBox& list : m_CurveLists) FitComboDropWidth(list, *this);
    // The texts lie language after language, in the order of the label table: with language 1,
    // entry 2 puts text kHdiTextsCount + 2 on control 1426.
    const int language = ProgramSettings.Language;
    for (int entry = 0; entry < static_cast<int>(std::size(kHdiTextLabels)); ++entry)
        SetDlgItemText(kHdiTextLabels[entry], HdiTexts[language * kHdiTextsCount + entry]);
    ShowValues();
}

void CHdiParametersPage::ShowValues() {
    const HdiGates g = Gates();
    const AxisSettings& x = AxisSettingsTable[0];
    SelectItem(m_ModeList, x.JoystickMode);
    for (int axis = 0; axis < kAxisCount; ++axis)
        SelectItem(m_DirectionLists[axis], DirectionIndex(AxisSettingsTable[axis].JoystickDir));
    for (int axis = 0; axis < kAxisCount; ++axis) {
        SelectItem(m_CurveLists[axis], AxisSettingsTable[axis].JoyCurve);
        m_CurveLists[axis].EnableWindow(g.curve ? TRUE : FALSE);
    }
    SetDlgItemInt(IDC_HDI_JOY_WINDOW, x.JoyWindow);
    CheckItem(*this, IDC_HDI_JOY_CHANGE_AXIS, x.JoyChangeAxis != 0);
    EnableItem(*this, IDC_HDI_JOY_CHANGE_AXIS, g.changeAxis);
    ShowPerAxis(*this, kHdiJoyVelEdits, &AxisSettings::JoyVel, g.joyVel);
    SelectItem(m_KeyModeList, HdiSettings.KeyMode);
    m_KeyModeList.EnableWindow(g.keys ? TRUE : FALSE);
    ShowPerAxis(*this, kHdiKeySpeed1Edits, &AxisSettings::KeySpeed1, g.keys);
    ShowPerAxis(*this, kHdiKeySpeed2Edits, &AxisSettings::KeySpeed2, g.keys);
    // HdiMode packs three boxes. A value of 6 (binary 110) checks this one and LED100 and leaves
    // the coaxial drive toggle clear.
    CheckItem(*this, IDC_HDI_KEY_TOGGLE, (x.HdiMode >> 1) & 1);
    EnableKeyToggle();
    CheckItem(*this, IDC_HDI_LED100, (x.HdiMode >> 2) & 1);
    EnableItem(*this, IDC_HDI_LED100, g.led100);
    ShowPerAxis(*this, kHdiHwFactorBEdits, &AxisSettings::HwFactorB, g.hwFactorB);
    ShowPerAxis(*this, kHdiHwFactorEdits, &AxisSettings::HwFactor, g.factors);
    ShowPerAxis(*this, kHdiTbFactorEdits, &AxisSettings::TbFactor, g.factors);
    CheckItem(*this, IDC_HDI_HW_FILTER, x.HwFilter != 0);
    EnableItem(*this, IDC_HDI_HW_FILTER, g.hwFilter);
    EnableItem(*this, IDC_HDI_ZW_MIRROR1, g.mirrors);
    EnableItem(*this, IDC_HDI_ZW_MIRROR3, g.mirrors);
    CheckItem(*this, IDC_HDI_HW_TOGGLE, x.HdiMode & 1);
    EnableItem(*this, IDC_HDI_HW_TOGGLE, g.hwToggle);

    // Writing an edit raises its change notification at once, so without the flag the first travel
    // written would already be copied into its mirror in the middle of the refresh.
    m_suppressMirrors = true;
    const int travels[] = {IDC_HDI_ZW_TRAVEL1, IDC_HDI_ZW_TRAVEL2, IDC_HDI_ZW_TRAVEL3};
    for (int i = 0; i < 3; ++i) {
        EnableItem(*this, travels[i], g.travels);
        ShowNumber(*this, travels[i], HdiSettings.ZwTravel[i], 3, 3);
    }
    // With mirroring held off, the mirrors need their own writes. Travel 2 has no mirror.
    ShowNumber(*this, IDC_HDI_ZW_MIRROR1, HdiSettings.ZwTravel[0], 3, 3);
    ShowNumber(*this, IDC_HDI_ZW_MIRROR3, HdiSettings.ZwTravel[2], 3, 3);
    m_ZwAxisList.EnableWindow(g.zwAxis ? TRUE : FALSE);
    SelectItem(m_ZwAxisList, ZwAxisIndex(HdiSettings.ZwAxis));
    m_suppressMirrors = false;
}

void CHdiParametersPage::StoreControls() {
    // Before the window exists there are no controls to read, and the records must keep what they
    // hold.
    if (!m_hWnd) return;
    const HdiGates g = Gates();
    const int controllerType = ControllerState.ControllerType;
    // With nothing selected the old mode stays, as CB_ERR (-1) is no mode.
    if (m_ModeList.GetCurSel() != CB_ERR) StoreIntoAll(&AxisSettings::JoystickMode, m_ModeList.GetCurSel());
    // Unlike the mode, an empty selection does change the record: index -1 maps to 2.
    for (int axis = 0; axis < kAxisCount; ++axis)
        AxisSettingsTable[axis].JoystickDir = DirectionOfIndex(m_DirectionLists[axis].GetCurSel());
    if (g.curve)
        for (int axis = 0; axis < kAxisCount; ++axis)
            StoreSelection(m_CurveLists[axis], AxisSettingsTable[axis].JoyCurve);
    // An empty edit means no new value, so it is told apart here before it could be read as a
    // number.
    CString window;
    GetDlgItemText(IDC_HDI_JOY_WINDOW, window);
    if (!window.IsEmpty()) StoreIntoAll(&AxisSettings::JoyWindow, ReadInteger(*this, IDC_HDI_JOY_WINDOW, kEditLength));
    StoreIntoAll(&AxisSettings::JoyChangeAxis, IsItemChecked(*this, IDC_HDI_JOY_CHANGE_AXIS) ? 1 : 0);
    if (g.joyVel) StorePerAxis(*this, kHdiJoyVelEdits, &AxisSettings::JoyVel);
    if (g.keysStored) {
        StoreSelection(m_KeyModeList, HdiSettings.KeyMode);
        StorePerAxis(*this, kHdiKeySpeed1Edits, &AxisSettings::KeySpeed1);
        StorePerAxis(*this, kHdiKeySpeed2Edits, &AxisSettings::KeySpeed2);
    }
    // Factor B goes by this wider gate. With firmware 1.2 its edits are disabled, but ShowPerAxis
    // has filled them, so the values shown are read back.
    if (g.factors) {
        StorePerAxis(*this, kHdiHwFactorBEdits, &AxisSettings::HwFactorB);
        StorePerAxis(*this, kHdiHwFactorEdits, &AxisSettings::HwFactor);
        StorePerAxis(*this, kHdiTbFactorEdits, &AxisSettings::TbFactor);
    }
    if (g.hwFilter) StoreIntoAll(&AxisSettings::HwFilter, IsItemChecked(*this, IDC_HDI_HW_FILTER) ? 1 : 0);
    // A closed gate leaves its bit in HdiMode, or its travels, as they were.
    if (controllerType != 1) {
        if (g.hwToggleStored) SetHdiModeBit(0, IDC_HDI_HW_TOGGLE);
        if (g.keyToggleStored) SetHdiModeBit(1, IDC_HDI_KEY_TOGGLE);
        if (g.led100Stored) SetHdiModeBit(2, IDC_HDI_LED100);
        if (g.travels) {
            const int travels[] = {IDC_HDI_ZW_TRAVEL1, IDC_HDI_ZW_TRAVEL2, IDC_HDI_ZW_TRAVEL3};
            for (int i = 0; i < 3; ++i) HdiSettings.ZwTravel[i] = ReadNumber(*this, travels[i], kEditLength);
        }
    }
    // Stored whatever the zwAxis gate says. The disabled list still shows the current axis, so at
    // most the letter's case changes ('X' becomes 'x'); an unknown letter or no selection becomes
    // 'z'.
    HdiSettings.ZwAxis = ZwAxisOfIndex(m_ZwAxisList.GetCurSel());
}

// Changes one bit and keeps the others: from mode 5, checking bit 1 gives 7, and clearing bit 0
// gives 4.
void CHdiParametersPage::SetHdiModeBit(int bit, int id) {
    int& mode = AxisSettingsTable[0].HdiMode;
    mode = IsItemChecked(*this, id) ? mode | (1 << bit) : mode & ~(1 << bit);
}

// Goes by the stored key mode and not by the list's selection, so KeyMode must be up to date
// before the call.
void CHdiParametersPage::EnableKeyToggle() {
    EnableItem(*this, IDC_HDI_KEY_TOGGLE, Gates().keyToggle && HdiSettings.KeyMode != 0);
}

// An automatic check box has already changed its state when the click is reported, so the handler
// reads the new one.
void CHdiParametersPage::OnHwToggle() { SetHdiModeBit(0, IDC_HDI_HW_TOGGLE); }

void CHdiParametersPage::OnKeyToggle() { SetHdiModeBit(1, IDC_HDI_KEY_TOGGLE); }

void CHdiParametersPage::OnLed100() { SetHdiModeBit(2, IDC_HDI_LED100); }

// The order matters: EnableKeyToggle looks at the KeyMode stored on the line before it.
void CHdiParametersPage::OnKeyModeSelected() {
    StoreSelection(m_KeyModeList, HdiSettings.KeyMode);
    EnableKeyToggle();
}

// Copies one edit's text into its partner. The write raises the partner's own change notification,
// which calls back here in the other direction; by then the texts are equal and the comparison
// ends the exchange. Without it, the two edits would go on setting each other.
void CHdiParametersPage::Mirror(int from, int to) {
    if (m_suppressMirrors) return;
    const std::string source = ItemText(*this, from, kMirrorLength);
    if (source != ItemText(*this, to, kMirrorLength)) SetDlgItemText(to, source.c_str());
}

void CHdiParametersPage::OnTravel1Change() { Mirror(IDC_HDI_ZW_TRAVEL1, IDC_HDI_ZW_MIRROR1); }

void CHdiParametersPage::OnMirror1Change() { Mirror(IDC_HDI_ZW_MIRROR1, IDC_HDI_ZW_TRAVEL1); }

void CHdiParametersPage::OnTravel3Change() { Mirror(IDC_HDI_ZW_TRAVEL3, IDC_HDI_ZW_MIRROR3); }

void CHdiParametersPage::OnMirror3Change() { Mirror(IDC_HDI_ZW_MIRROR3, IDC_HDI_ZW_TRAVEL3); }
