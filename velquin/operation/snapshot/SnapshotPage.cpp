/*
 * Ties the Snapshot page's controls to the global SnapshotSettings record and to the controller.
 * ApplyLanguage fills the controls from the record and StoreControls takes them back; Write and
 * Store do the latter before they send. Read, Write and Store show their result on the button, and
 * OnTimer ends it. Setting the count, the enable box and the force buttons each send one command
 * and then call ReadCount, so the counter shown follows the controller.
 */
#include "velquin/operation/snapshot/SnapshotPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/operation/shared/AxisUnits.h"
#include "velquin/operation/shared/ResultButton.h"
#include "velquin/operation/snapshot/SnapshotModes.h"
#include "velquin/operation/snapshot/SnapshotPageIds.h"
#include "velquin/page/DialogNumbers.h"
#include "velquin/page/FitComboDropWidth.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/SnapshotTransfer.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TriggerSettings.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"

#include <string>

// The polarity buttons need no work on a click, since StoreControls reads their state later; a new
// mode acts at once because it decides which edits are usable.
BEGIN_MESSAGE_MAP(CSnapshotPage, CPage)
ON_BN_CLICKED(IDC_SNS_HIGH, &CSnapshotPage::DoNothing)
ON_BN_CLICKED(IDC_SNS_LOW, &CSnapshotPage::DoNothing)
ON_CBN_SELCHANGE(IDC_SNS_MODE, &CSnapshotPage::UpdateHomeEnables)
ON_BN_CLICKED(IDC_SNS_READ, &CSnapshotPage::OnRead)
ON_BN_CLICKED(IDC_SNS_WRITE, &CSnapshotPage::OnWrite)
ON_BN_CLICKED(IDC_SNS_STORE, &CSnapshotPage::OnStore)
ON_BN_CLICKED(IDC_SNS_READ_COUNT, &CSnapshotPage::OnReadCount)
ON_BN_CLICKED(IDC_SNS_SET_COUNT, &CSnapshotPage::OnSetCount)
ON_BN_CLICKED(IDC_SNS_ENABLE, &CSnapshotPage::OnEnable)
ON_CONTROL_RANGE(BN_CLICKED, kForceEventRange.first, kForceEventRange.last, &CSnapshotPage::OnForceEvent)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr int kGroupText = 0;
constexpr int kReadText = 1;
constexpr int kWriteText = 2;
constexpr int kStoreText = 3;
constexpr int kCommandTimeoutMs = 150;
constexpr int kCountReplyLength = 23;
constexpr int kCountTimeoutMs = 250;
// The Read, Write and Store buttons' result timers, one per button.
constexpr UINT_PTR kReadTimer = 1;
constexpr UINT_PTR kWriteTimer = 2;
constexpr UINT_PTR kStoreTimer = 3;

std::string SnapshotText(int entry) { return UiText(SnapshotTexts, kSnapshotTextsCount, entry); }

int AxisDecimals(int axis) { return UnitDecimalsOfCode(AxisSettingsTable[axis].Dimension); }

std::string AxisHead(int axis) {
    // The axis must be 0 to 3, the index of its letter.
    const std::string letter(1, "XYZA"[axis]);
    const std::string unit = UnitNameOf(AxisSettingsTable[axis].Dimension);
    // An axis the controller lacks shows no unit: with AxisCount 2, axis 1 may read "Y [mm]" while
    // axis 2 is plain "Z".
    if (ControllerState.AxisCount <= axis || unit.empty()) return letter;
    return letter + " [" + unit + "]";
}

}  // namespace

CSnapshotPage::CSnapshotPage()
    : CPage(IDD_SNAPSHOT_PAGE, PollingOnShow::Off, StopOnShow::Disable, EnterKey::EndsPage) {}

void CSnapshotPage::DoDataExchange(CDataExchange* dx) {
    CPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_SNS_MODE, m_Mode);
}

BOOL CSnapshotPage::OnInitDialog() {
    CPage::OnInitDialog();
    for (const auto& [id, icon] : {std::pair{IDC_SNS_HIGH, IDI_SNS_HIGH}, std::pair{IDC_SNS_LOW, IDI_SNS_LOW}})
        SendDlgItemMessage(id, BM_SETIMAGE, IMAGE_ICON,
                           reinterpret_cast<LPARAM>(::LoadIcon(nullptr, MAKEINTRESOURCE(icon))));
    return TRUE;
}

void CSnapshotPage::OnPageShown() {
    ApplyLanguage();
    m_Mode.SetFocus();
}

void CSnapshotPage::ApplyLanguage() {
    // Without a window there is nothing to fill, and nothing is lost: OnPageShown calls this again
    // on the next show.
    if (!m_hWnd) return;
    const SnapshotSettingsRecord& s = SnapshotSettings;
    SetDlgItemText(IDC_SNS_GROUP, SnapshotText(kGroupText).c_str());
    SetDlgItemText(IDC_SNS_READ, SnapshotText(kReadText).c_str());
    SetDlgItemText(IDC_SNS_WRITE, SnapshotText(kWriteText).c_str());
    SetDlgItemText(IDC_SNS_STORE, SnapshotText(kStoreText).c_str());

    // The list is built anew because its texts depend on the language and its length on the stored
    // mode. An item's index is its mode number, which SetCurSel here and GetCurSel elsewhere rely
    // on, so the items must stay in this order.
    m_Mode.ResetContent();
    for (const std::string& item : SnapshotModeItems(s.SnapshotMode, SnapshotText)) m_Mode.AddString(item.c_str());
    FitComboDropWidth(m_Mode, *this);
    // A mode the list cannot show leaves no selection; the setting keeps it.
    m_Mode.SetCurSel(s.SnapshotMode >= 0 && s.SnapshotMode < m_Mode.GetCount() ? s.SnapshotMode : -1);

    CheckDlgButton(IDC_SNS_HIGH, s.SnapshotLevel != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SNS_LOW, s.SnapshotLevel != 0 ? BST_UNCHECKED : BST_CHECKED);
    SetDlgItemInt(IDC_SNS_FILTER, static_cast<UINT>(s.SnapshotFilter), TRUE);
    for (int axis = 0; axis < kAxisCount; ++axis) {
        SetDoubleText(GetDlgItem(kPrehomeIds[axis]), s.Prehome[axis], AxisDecimals(axis), 0);
        SetDoubleText(GetDlgItem(kHomeIds[axis]), s.Home[axis], AxisDecimals(axis), 0);
    }
    // Must come after SetCurSel, because it copies the list's selection into the record; before
    // it, the list just refilled would have none.
    UpdateHomeEnables();
    CheckDlgButton(IDC_SNS_ENABLE, s.SnapshotOn != 0 ? BST_CHECKED : BST_UNCHECKED);
    for (int axis = 0; axis < kAxisCount; ++axis) SetDlgItemText(kSnapshotHeadIds[axis], AxisHead(axis).c_str());
    SetDlgItemText(IDC_SNS_COUNT, std::to_string(s.SnapshotCount).c_str());
}

void CSnapshotPage::UpdateHomeEnables() {
    // With no selection, as for a stored mode of 25, the record keeps its mode and the enables
    // below go by that.
    if (const int selected = m_Mode.GetCurSel(); selected != CB_ERR) SnapshotSettings.SnapshotMode = selected;
    const bool homes = SnapshotModeUsesHomes(SnapshotSettings.SnapshotMode);
    for (int axis = 0; axis < kAxisCount; ++axis) {
        // Mode 2 with AxisCount 3 enables the edits of axes 0 to 2 and leaves axis 3 disabled;
        // mode 1 disables them for all four.
        const BOOL enable = homes && ControllerState.AxisCount > axis ? TRUE : FALSE;
        for (int id : {kPrehomeIds[axis], kHomeIds[axis]})
            if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(enable);
    }
}

void CSnapshotPage::StoreControls() {
    if (!m_hWnd) return;
    SnapshotSettingsRecord& s = SnapshotSettings;
    if (const int selected = m_Mode.GetCurSel(); selected != CB_ERR) s.SnapshotMode = selected;
    // The level becomes 1 or 0 here, though ApplyLanguage shows any other nonzero level as high
    // too.
    s.SnapshotLevel = IsDlgButtonChecked(IDC_SNS_HIGH) == BST_CHECKED ? 1 : 0;
    s.SnapshotFilter = ParseInteger(GetDlgItemShortText(*this, IDC_SNS_FILTER));
    // All four axes are read, also those whose edits are disabled, so their record values are
    // replaced by what the edits hold.
    for (int axis = 0; axis < kAxisCount; ++axis) {
        s.Prehome[axis] = ParseNumber(GetDlgItemShortText(*this, kPrehomeIds[axis]));
        s.Home[axis] = ParseNumber(GetDlgItemShortText(*this, kHomeIds[axis]));
    }
    // The count edit is left out on purpose of this function: OnSetCount alone reads it, so a
    // number typed there without Set does not enter the record.
    s.SnapshotOn = IsDlgButtonChecked(IDC_SNS_ENABLE) == BST_CHECKED ? 1 : 0;
}

// --- Read, Write, Store -----------------------------------------------------------------------

void CSnapshotPage::OnRead() { StartResultFlash(*this, IDC_SNS_READ, ReadSnapshotSettings() != 0, kReadTimer); }

void CSnapshotPage::OnWrite() { SendSettings(0, IDC_SNS_WRITE); }

void CSnapshotPage::OnStore() { SendSettings(1, IDC_SNS_STORE); }

// StoreControls has to come first, as SendSnapshotSettings is handed no values from the controls.
// save is 0 for Write and 1 for Store, and also picks the timer, so that OnTimer restores the
// right button.
void CSnapshotPage::SendSettings(int save, int buttonId) {
    StoreControls();
    const bool ok = SendSnapshotSettings(save, nullptr) != 0;
    StartResultFlash(*this, buttonId, ok, save ? kStoreTimer : kWriteTimer);
}

void CSnapshotPage::OnTimer(UINT_PTR id) {
    switch (id) {
        case kReadTimer:
            // The controls are refilled only now because ApplyLanguage also sets the Read button's
            // text and would wipe out the result if OnRead called it. It runs after "OK" and
            // "ERROR!" alike, so edits not yet stored give way to the record's values.
            EndResultFlash(*this, IDC_SNS_READ, SnapshotText(kReadText).c_str(), id);
            ApplyLanguage();
            break;
        case kWriteTimer: EndResultFlash(*this, IDC_SNS_WRITE, SnapshotText(kWriteText).c_str(), id); break;
        case kStoreTimer: EndResultFlash(*this, IDC_SNS_STORE, SnapshotText(kStoreText).c_str(), id); break;
        // Ids other than the three button timers belong to the base page.
        default: CPage::OnTimer(id);
    }
}

// --- Counter, enable and events ---------------------------------------------------------------

void CSnapshotPage::ReadCount() {
    std::string reply;
    // Query gives 0 on success. After a failure, or a reply such as "5 6", the record's count
    // stays and is shown again.
    if (Query("?snsc\r", kCountReplyLength, kCountTimeoutMs, reply) == 0)
        if (const std::optional<int> count = SingleNumber(reply)) SnapshotSettings.SnapshotCount = *count;
    SetDlgItemText(IDC_SNS_COUNT, std::to_string(SnapshotSettings.SnapshotCount).c_str());
}

void CSnapshotPage::OnReadCount() { ReadCount(); }

void CSnapshotPage::OnSetCount() {
    // The command is built from the record, so the typed count goes there first; a good reply in
    // ReadCount then replaces it with the controller's own.
    SnapshotSettings.SnapshotCount = ParseInteger(GetDlgItemShortText(*this, IDC_SNS_COUNT));
    // The counter read after it tells what the controller took.
    static_cast<void>(SendCommand(Format("!snsc %d\r", SnapshotSettings.SnapshotCount), kCommandTimeoutMs));
    ReadCount();
}

void CSnapshotPage::OnEnable() {
    // The record follows the box at once, so a later ApplyLanguage shows the same state.
    SnapshotSettings.SnapshotOn = IsDlgButtonChecked(IDC_SNS_ENABLE) == BST_CHECKED ? 1 : 0;
    static_cast<void>(SendCommand(Format("!sns %d\r", SnapshotSettings.SnapshotOn), kCommandTimeoutMs));  // as above
    ReadCount();
}

void CSnapshotPage::OnForceEvent(UINT id) {
    // Events count from 1: button id 1827 has index 2 and sends "!snse 3".
    const int event = kForceEventRange.IndexOf(static_cast<int>(id)) + 1;
    static_cast<void>(SendCommand(Format("!snse %d\r", event), kCommandTimeoutMs));  // the counter tells
    ReadCount();
}
