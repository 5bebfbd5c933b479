/*
 * Shows the program, encoder display and axis limit settings in lists and edits, and writes them
 * back to the shared settings objects. OnInitDialog fills the two untranslated lists once, then
 * ApplyLanguage refills the translated ones and sets every control from the settings. In the other
 * direction StoreControls takes all controls at once, whichever one changed. The handlers for
 * language and colour store first and only then ask the host to update, because showing the
 * settings again replaces what the controls hold.
 */
#include "velquin/setup/programsettings/ProgramSettingsPage.h"

#include "velquin/page/PageHost.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/programsettings/ProgramSettingsPageIds.h"
#include "velquin/page/FitComboDropWidth.h"
#include "velquin/setup/shared/NumberFields.h"
#include "velquin/setup/shared/SetupFields.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"

#include <string>

namespace {

// These texts are also the values: StoreControls parses the chosen text into FastOscDelay, so
// every entry must be a plain whole number.
constexpr const char* kFastOscDelays[] = {"10", "20", "50", "100"};
constexpr const char* kOscDataItems[] = {"RAW ADC data (Default)", "Compensated MR signals"};
constexpr int kLimitsText = 56;  // AxisSetupTexts 56..58

// The table is flat, one block of kProgramSettingsTextsCount texts per language: entry 4 of
// language 1 is at kProgramSettingsTextsCount + 4.
const char* Text(int entry) {
    return ProgramSettingsTexts[ProgramSettings.Language * kProgramSettingsTextsCount + entry];
}

// Emptying the list also drops its selection, so a caller has to select an item again afterwards.
void Fill(CComboBox& list, std::initializer_list<const char*> items) {
    list.ResetContent();
    for (const char* item : items) list.AddString(item);
}

}  // namespace

// These notifications come from the user's choice, not from SetCurSel, so setting a selection in
// code does not run the handlers. The oscilloscope data list and the edits have no entry here;
// their contents are taken by the next StoreControls.
BEGIN_MESSAGE_MAP(CProgramSettingsPage, CSetupPage)
ON_CBN_SELENDOK(IDC_PS_LANGUAGE, &CProgramSettingsPage::OnLanguageSelect)
ON_CBN_SELENDOK(IDC_PS_COLOR, &CProgramSettingsPage::OnColorSelect)
ON_CBN_SELENDOK(IDC_PS_OSC_COLOR, &CProgramSettingsPage::OnEncoderDisplaySelect)
ON_CBN_SELENDOK(IDC_PS_FAST_OSC_DELAY, &CProgramSettingsPage::OnEncoderDisplaySelect)
END_MESSAGE_MAP()

CProgramSettingsPage::CProgramSettingsPage() : CSetupPage(IDD_PROGRAM_SETTINGS_PAGE, {}, RightClick::Nothing) {}

void CProgramSettingsPage::DoDataExchange(CDataExchange* dx) {
    CSetupPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_PS_LANGUAGE, m_LanguageList);
    DDX_Control(dx, IDC_PS_COLOR, m_ColorList);
    DDX_Control(dx, IDC_PS_OSC_COLOR, m_OscColorList);
    DDX_Control(dx, IDC_PS_FAST_OSC_DELAY, m_FastOscDelayList);
    DDX_Control(dx, IDC_PS_OSC_DATA, m_OscDataList);
}

BOOL CProgramSettingsPage::OnInitDialog() {
    CSetupPage::OnInitDialog();
    // These two lists do not depend on the language and are filled only here. They must be full
    // before ApplyLanguage, which selects an item in each.
    m_FastOscDelayList.ResetContent();
    for (const char* item : kFastOscDelays) m_FastOscDelayList.AddString(item);
    m_OscDataList.ResetContent();
    for (const char* item : kOscDataItems) m_OscDataList.AddString(item);
    ApplyLanguage();
    return TRUE;
}

// Overwrites every list selection and edit with the stored settings, so input that is to survive
// must go through StoreControls first.
void CProgramSettingsPage::ApplyLanguage() {
    Fill(m_LanguageList, {Text(0), Text(1), Text(2)});
    SelectItem(m_LanguageList, ProgramSettings.Language);
    FitComboDropWidth(m_LanguageList, *this);
    Fill(m_ColorList, {Text(6), Text(7)});
    SelectItem(m_ColorList, ProgramSettings.UseColor);
    FitComboDropWidth(m_ColorList, *this);
    SetDlgItemText(IDC_PS_DISPLAY_GROUP, Text(3));
    SetDlgItemText(IDC_PS_LANGUAGE_LABEL, Text(4));
    SetDlgItemText(IDC_PS_COLOR_LABEL, Text(5));
    SetDlgItemText(IDC_PS_ENCODER_GROUP, Text(8));
    SetDlgItemText(IDC_PS_OSC_COLOR_LABEL, Text(9));
    Fill(m_OscColorList, {Text(10), Text(11)});
    SelectItem(m_OscColorList, EncoderInfoSettings.OscColor);
    FitComboDropWidth(m_OscColorList, *this);
    SelectFastOscDelay();
    SelectItem(m_OscDataList, EncoderInfoSettings.OscData);
    FitComboDropWidth(m_OscDataList, *this);
    SetDlgItemText(IDC_PS_LIMITS_GROUP, AxisSetupText(kLimitsText).c_str());
    SetDlgItemText(IDC_PS_VMAX_LABEL, AxisSetupText(kLimitsText + 1).c_str());
    SetDlgItemText(IDC_PS_AMAX_LABEL, AxisSetupText(kLimitsText + 2).c_str());
    for (int axis = 0; axis < kAxisCount; ++axis) {
        ShowNumber(*this, IDC_PS_VMAX + axis, AxisSettingsTable[axis].VMax, 3, 3);
        ShowNumber(*this, IDC_PS_AMAX + axis, AxisSettingsTable[axis].AMax, 2, 2);
    }
}

// The item that reads exactly the stored delay; one is added when none does, and
// stays for the rest of the run.
void CProgramSettingsPage::SelectFastOscDelay() {
    const std::string delay = std::to_string(EncoderInfoSettings.FastOscDelay);
    // The whole text has to match: a search by prefix would find "50" for a stored delay of 5. A
    // stored 35 matches nothing and is added, and AddString returns the index to select.
    int item = m_FastOscDelayList.FindStringExact(-1, delay.c_str());
    if (item == CB_ERR) item = m_FastOscDelayList.AddString(delay.c_str());
    m_FastOscDelayList.SetCurSel(item);
}

void CProgramSettingsPage::StoreControls() {
    // The page object exists without its window, and until the window is made there are no
    // controls to read.
    if (!m_hWnd) return;
    StoreSelection(m_LanguageList, ProgramSettings.Language);
    StoreSelection(m_ColorList, ProgramSettings.UseColor);
    StoreSelection(m_OscColorList, EncoderInfoSettings.OscColor);
    // The item's text is stored, not its index: with the third item selected FastOscDelay becomes
    // 50, not 2. This also works for a delay that SelectFastOscDelay added.
    const int delay = m_FastOscDelayList.GetCurSel();
    if (delay != CB_ERR) {
        CString text;
        m_FastOscDelayList.GetLBText(delay, text);
        EncoderInfoSettings.FastOscDelay = ParseInteger(static_cast<LPCTSTR>(text));
    }
    StoreSelection(m_OscDataList, EncoderInfoSettings.OscData);
    for (int axis = 0; axis < kAxisCount; ++axis) {
        StoreNumber(*this, IDC_PS_VMAX + axis, AxisSettingsTable[axis].VMax);
        StoreNumber(*this, IDC_PS_AMAX + axis, AxisSettingsTable[axis].AMax);
    }
}

void CProgramSettingsPage::OnLanguageSelect() {
    // The new language must be in ProgramSettings before the host updates, or the old one would be
    // shown again.
    StoreControls();
    if (m_pHost) m_pHost->UpdateLanguage(0);
}

void CProgramSettingsPage::OnColorSelect() {
    StoreControls();
    if (m_pHost) m_pHost->UpdateLanguage(0);
    // Repaints the page with its background and all child controls before returning, so the new
    // colour shows at once.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CProgramSettingsPage::OnEncoderDisplaySelect() { StoreControls(); }
