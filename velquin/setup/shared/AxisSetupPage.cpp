/*
 * Keeps one page object in step with the axis it currently stands for. m_CurrentAxis is set from
 * the controller's selected axis when the window is made and when the page is shown, and the
 * record, the copy source and the page to jump to all follow from it. The handlers work on the
 * stored record, so the order of storing and showing decides whether typed values or record values
 * win.
 */
#include "velquin/setup/shared/AxisSetupPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/page/PageHost.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/ReadAllSettings.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/setup/shared/AxisCopy.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CAxisSetupPage, CSetupPage)
ON_COMMAND_RANGE(ID_COPY_TO_ALL, ID_COPY_TO_A, &CAxisSetupPage::OnCopyCommand)
END_MESSAGE_MAP()

CAxisSetupPage::CAxisSetupPage(UINT templateId, ActionBoxIds boxes, int otherPageSlot)
    : CSetupPage(templateId, boxes, RightClick::Nothing), m_otherPageSlot(otherPageSlot) {}

BOOL CAxisSetupPage::OnInitDialog() {
    CDialog::OnInitDialog();
    m_CurrentAxis = std::clamp(ControllerState.SelectedAxis.load(), 0, kAxisCount - 1);
    m_textLanguage = -1;  // the new window's lists and captions are empty
    return TRUE;
}

void CAxisSetupPage::OnPageShown() {
    m_CurrentAxis = std::clamp(ControllerState.SelectedAxis.load(), 0, kAxisCount - 1);
    ApplyLanguage(1);
}

void CAxisSetupPage::ApplyLanguage() {
    ShowEachThenSelected(ControllerState.SelectedAxis, [this](int each) {
        m_CurrentAxis = each;
        ApplyLanguage(0);
    });
}

bool CAxisSetupPage::HasAxis() const { return m_CurrentAxis >= 0 && m_CurrentAxis < kAxisCount; }

// The clamp keeps the index inside the table even when HasAxis would say no.
AxisSettings& CAxisSetupPage::Record() const { return AxisSettingsTable[std::clamp(m_CurrentAxis, 0, kAxisCount - 1)]; }

// Asking uses the change up: a second call in the same language returns false, so the lists must
// be refilled on the first true.
bool CAxisSetupPage::TakeLanguageChange() {
    if (ProgramSettings.Language == m_textLanguage) return false;
    m_textLanguage = ProgramSettings.Language;
    return true;
}

void CAxisSetupPage::ReadSettings() { ReadAllSettings(m_CurrentAxis, m_CurrentAxis, 1); }

std::string CAxisSetupPage::NumberFieldsWhich() const {
    return std::string(1, kAxisLetters[std::clamp(m_CurrentAxis, 0, kAxisCount - 1)]);
}

void CAxisSetupPage::OnDefaults() {
    SetAxisDefaults(m_CurrentAxis);
    // The defaults must be shown before StoreControls runs; the other way round, the old edits
    // would overwrite them.
    ApplyLanguage(1);
    StoreControls();
}

void CAxisSetupPage::OnCopy() {
    StoreControls();
    ShowCopyAxisMenu(*this, m_CurrentAxis);
}

void CAxisSetupPage::OnCopyCommand(UINT id) {
    // The copy is taken from the record, so the edits have to be stored in it first.
    StoreControls();
    CopyAxisSetup(Record(), CopyTargetOfCommand(id), m_hWnd);
}

void CAxisSetupPage::OnToOtherPage() {
    if (m_pHost) JumpToPageSlot(*m_pHost, m_otherPageSlot + m_CurrentAxis);
}
