/*
 * Shows program, library and controller information and the state of the limit switches.
 * ApplyLanguage rewrites the texts on creation, on each showing and on a connection change, and
 * greys the markers of absent axes. The markers of present axes change when a UM_SWITCH_STATE
 * message brings new switch bits. A button explains the hardware code currently in its field.
 */
#include "velquin/setup/info/InfoPage.h"

#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/page/PageHost.h"
#include "velquin/texts/TextTables.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/info/HardwareCode.h"
#include "velquin/setup/info/InfoPageIds.h"

#include <string>

BEGIN_MESSAGE_MAP(CInfoPage, CPage)
ON_MESSAGE(UM_SWITCH_STATE, &CInfoPage::OnSwitchState)
ON_BN_CLICKED(IDC_INFO_HARDWARE_CODE_BUTTON, &CInfoPage::OnShowHardwareCode)
END_MESSAGE_MAP()

CInfoPage::CInfoPage() : CPage(IDD_INFO_PAGE, PollingOnShow::Info, StopOnShow::Disable) { ReportsAs(WindowRole::Info); }

BOOL CInfoPage::OnInitDialog() {
    CDialog::OnInitDialog();
    // Loaded once and kept as members, because the markers are given just the handles and the
    // bitmaps must live as long as they are displayed.
    m_SwitchActive.LoadBitmap(181);
    m_SwitchUnused.LoadBitmap(183);
    m_SwitchInactive.LoadBitmap(184);
    ApplyLanguage();
    return TRUE;
}

void CInfoPage::OnPageShown() {
    ApplyLanguage();
    if (m_pHost) m_pHost->ShowPositionPanel(1);
}

void CInfoPage::SetMarker(int id, CBitmap& bitmap) {
    SendDlgItemMessage(id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(bitmap)));
}

void CInfoPage::ApplyLanguage() {
    // No new worker read may start while the fields are rewritten.
    // A caller's own Busy (the Connect page, a transfer) outlives this refresh.
    const int pollingMode = ControllerState.PollingMode.exchange(0);
    // From here to the last line polling stands at 0, so a return added in between would leave it
    // switched off.
    const BusyScope busy(BusyEnd::Restore);

    // Date and time are those of compiling this source file, so they stay behind when only other
    // files are rebuilt.
    const std::string program = std::string(kProgramName) + " " + kProgramVersion + ", " + __DATE__ + ", " + __TIME__;
    SetDlgItemText(IDC_INFO_PROGRAM_VERSION, program.c_str());
    // Written first, so the dashes remain when there is no link, the call fails or the version
    // comes back empty.
    SetDlgItemText(IDC_INFO_DLL_VERSION, "---");
    if (CControllerLink* link = Link.load()) {
        char version[128] = {};
        if (link->GetDLLVersionString(version, 127) == 0 && version[0]) SetDlgItemText(IDC_INFO_DLL_VERSION, version);
    }
    const bool connected = ControllerState.Connected != 0;
    if (!connected)
        for (int id : kInfoControllerFieldIds) SetDlgItemText(id, "---");

    const int language = ProgramSettings.Language;
    int entry = 0;
    for (const InfoPageLine& line : kInfoPageLines)
        SetDlgItemText(line.labelId, InfoTexts[language * kInfoTextsCount + entry++]);
    // The group title is no row of kInfoPageLines, so its entry 14 is fetched on its own.
    SetDlgItemText(IDC_INFO_SWITCH_GROUP, InfoTexts[language * kInfoTextsCount + 14]);

    // Without a connection all four axes are greyed; with three axes connected only the fourth is.
    // Markers of present axes keep their picture until the next switch message.
    for (int axis = 0; axis < 4; ++axis) {
        if (connected && ControllerState.AxisCount > axis) continue;
        SetMarker(kInfoZeroSwitchMarkerIds[axis], m_SwitchUnused);
        SetMarker(kInfoEndSwitchMarkerIds[axis], m_SwitchUnused);
    }

    // Puts back the mode that the exchange took out, after the last field is written.
    ControllerState.PollingMode = pollingMode;
}

void CInfoPage::OnConnectionChange() {
    // The connection can change before this page has a window; OnInitDialog then brings the texts
    // up to date.
    if (m_hWnd) ApplyLanguage();
}

LRESULT CInfoPage::OnSwitchState(WPARAM bits, LPARAM) {
    // Only ApplyLanguage greys absent axes; here the A axis alone is checked against
    // the axis count, as the switch settings of X to Z always exist.
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const AxisSettings& settings = AxisSettingsTable[axis];
        const bool present = axis < 3 || ControllerState.AxisCount >= 4;
        // A switch that is not enabled shows as unused whatever its bit says. Zero switches use
        // bits 0 to 3 and end switches bits 8 to 11, so bits of 0x201 mean the zero switch of X
        // and the end switch of Y.
        const auto marker = [&](int enabled, int bit) -> CBitmap& {
            if (!enabled || !present) return m_SwitchUnused;
            return bits & (WPARAM{1} << bit) ? m_SwitchActive : m_SwitchInactive;
        };
        SetMarker(kInfoZeroSwitchMarkerIds[axis], marker(settings.LimitSw0Active, axis));
        SetMarker(kInfoEndSwitchMarkerIds[axis], marker(settings.LimitSwEndActive, 8 + axis));
    }
    return 0;
}

void CInfoPage::OnShowHardwareCode() {
    // Only the click that checks the button opens the message.
    if (IsDlgButtonChecked(IDC_INFO_HARDWARE_CODE_BUTTON) != BST_CHECKED) return;
    char text[64] = {};
    GetDlgItemText(IDC_INFO_HARDWARE_CODE, text, sizeof text);
    if (const std::optional<std::string> message = DescribeHardwareCode(text))
        MessageBox(message->c_str(), kProgramName, MB_OK | MB_ICONINFORMATION);
    // Releases the button once the message is closed, and also when the field held no code and
    // none appeared, so the next click checks it again.
    CheckDlgButton(IDC_INFO_HARDWARE_CODE_BUTTON, BST_UNCHECKED);
}
