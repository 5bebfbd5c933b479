/*
 * Edits the lower and upper soft limits of all axes in one modal dialog. AxisSettingsTable is the
 * shared state: ShowLimits copies it into the edits and StoreLimitEdits copies the edits back.
 * ReadLimits fills the table from the controller and then shows it; SendLimits checks the edits,
 * stores them and writes the table to the controller. Both are push-like boxes that stay pressed
 * and disabled while they work. After a successful send, a timer ends that state.
 */
#include "velquin/setup/limitswitch/SoftLimitsDlg.h"

#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/ErrorTexts.h"
#include "velquin/controller/LibraryResults.h"
#include "velquin/page/DialogNumbers.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/limitswitch/SoftLimitErrors.h"
#include "velquin/setup/limitswitch/SoftLimitsDlgIds.h"
#include "velquin/setup/shared/NumberFields.h"
#include "velquin/setup/shared/SetupFields.h"
#include "velquin/texts/TextTables.h"

#include <string>

namespace {

constexpr UINT kOkShownMs = 500;
constexpr int kEditLength = 32;
constexpr UINT_PTR kOkTimer = 1;

constexpr int kLowerGroupText = 51;  // AxisSetupTexts
constexpr int kUpperGroupText = 52;
constexpr int kCaptionText = 49;
constexpr int kReadText = 61;
constexpr int kSendText = 62;
constexpr int kOkText = 21;  // ManualMoveTexts
constexpr int kCancelText = 22;

std::string ManualMoveText(int entry) {
    // The table holds one block of texts per language: entry 21 of language 2 is at 2 *
    // kManualMoveTextsCount + 21.
    return ManualMoveTexts[ProgramSettings.Language * kManualMoveTextsCount + entry];
}

// A call's result and then GetError's: the call's own failure comes first. Both
// are library codes, so combining them bit by bit could name a third failure.
int FirstFailure(int callResult, int getErrorResult) { return callResult != 0 ? callResult : getErrorResult; }

}  // namespace

BEGIN_MESSAGE_MAP(CSoftLimitsDlg, CDialog)
ON_BN_CLICKED(IDC_SOFT_LIMITS_READ, &CSoftLimitsDlg::ReadLimits)
ON_BN_CLICKED(IDC_SOFT_LIMITS_SEND, &CSoftLimitsDlg::SendLimits)
ON_WM_TIMER()
END_MESSAGE_MAP()

CSoftLimitsDlg::CSoftLimitsDlg(CWnd* parent) : CDialog(IDD_SOFT_LIMITS, parent) {}

// Binds the two boxes and the first lower limit's edit, which OnInitDialog needs for the focus.
void CSoftLimitsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SOFT_LIMITS_READ, m_ReadBox);
    DDX_Control(dx, IDC_SOFT_LIMITS_SEND, m_SendBox);
    DDX_Control(dx, kSoftLimitMinIds[0], m_FirstEdit);
}

BOOL CSoftLimitsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowLimits();
    m_FirstEdit.SetFocus();
    // Selects the whole text, so that typing replaces it.
    m_FirstEdit.SetSel(0, -1);
    return FALSE;  // the focus is set
}

// Fills edits, units and captions from the table and the current language. Text typed but not yet
// stored is overwritten.
void CSoftLimitsDlg::ShowLimits() {
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const AxisSettings& r = AxisSettingsTable[axis];
        const int decimals = UnitDecimalsOf(r.Dimension);
        SetDoubleText(GetDlgItem(kSoftLimitMinIds[axis]), r.LimitMin, decimals, 0);
        SetDoubleText(GetDlgItem(kSoftLimitMaxIds[axis]), r.LimitMax, decimals, 0);
        const std::string unit = UnitName(r.Dimension);
        SetDlgItemText(kSoftLimitMinUnitIds[axis], unit.c_str());
        SetDlgItemText(kSoftLimitMaxUnitIds[axis], unit.c_str());
    }
    SetDlgItemText(IDC_SOFT_LIMITS_LOWER_GROUP, AxisSetupText(kLowerGroupText).c_str());
    SetDlgItemText(IDC_SOFT_LIMITS_UPPER_GROUP, AxisSetupText(kUpperGroupText).c_str());
    SetDlgItemText(IDOK, ManualMoveText(kOkText).c_str());
    SetDlgItemText(IDCANCEL, ManualMoveText(kCancelText).c_str());
    m_ReadBox.SetWindowText(AxisSetupText(kReadText).c_str());
    m_SendBox.SetWindowText(AxisSetupText(kSendText).c_str());
    SetWindowText(AxisSetupText(kCaptionText).c_str());
}

// Writes the edits into the table alone; nothing is sent to the controller here.
void CSoftLimitsDlg::StoreLimitEdits() {
    for (int axis = 0; axis < kAxisCount; ++axis) {
        StoreNumber(*this, kSoftLimitMinIds[axis], AxisSettingsTable[axis].LimitMin, kEditLength);
        StoreNumber(*this, kSoftLimitMaxIds[axis], AxisSettingsTable[axis].LimitMax, kEditLength);
    }
}

// Checks each axis' lower and upper edit and stops at the first one that fails. The name passed
// along joins the group's caption and the axis letter, so that the field can be told apart.
bool CSoftLimitsDlg::EditsHoldNumbers() {
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const std::string letter = std::string(" ") + kAxisLetters[axis];
        if (!FieldHoldsNumber(*this, kSoftLimitMinIds[axis], AxisSetupText(kLowerGroupText) + letter) ||
            !FieldHoldsNumber(*this, kSoftLimitMaxIds[axis], AxisSetupText(kUpperGroupText) + letter))
            return false;
    }
    return true;
}

// The limits have to be stored before the base class closes the dialog, while the edits can still
// be read.
void CSoftLimitsDlg::OnOK() {
    StoreLimitEdits();
    CDialog::OnOK();
}

// Reads each axis' limits from the controller into the table. An axis that fails keeps its
// previous limits, and the loop goes on with the next one unless the failure was a timeout.
void CSoftLimitsDlg::ReadLimits() {
    if (m_ReadBox.GetCheck() != BST_CHECKED || m_SendBox.GetCheck() == BST_CHECKED) return;
    // The link is loaded once, so the check and the calls below use the same pointer.
    CControllerLink* link = Link.load();
    if (!ControllerState.Connected || !link) {
        m_ReadBox.SetCheck(BST_UNCHECKED);
        return;
    }
    m_ReadBox.EnableWindow(FALSE);
    {
        // The poll timer starts no worker command meanwhile; the caller's Busy comes back.
        const BusyScope busy(BusyEnd::Restore);
        for (int axis = 0; axis < kAxisCount; ++axis) {
            double low = 0, high = 0;
            int code = 0;
            const int result = link->GetLimit(axis + 1, &low, &high);
            // GetError is asked even when GetLimit failed, since the controller's code decides
            // which messages appear.
            const int r = FirstFailure(result, link->GetError(&code));
            // Both limits are stored together, and only when the library and the controller report
            // no error.
            if (r == 0 && code == 0) {
                AxisSettingsTable[axis].LimitMin = low;
                AxisSettingsTable[axis].LimitMax = high;
                continue;
            }
            m_ReadBox.SetWindowText("Error!");
            const bool timeout = r == library_result::kTimeout;
            if (timeout) MessageBox("Timeout while reading from Fenlo Controller!", "Error", MB_OK | MB_ICONSTOP);
            // A failure without a controller code is reported too, not only flashed.
            if (code != 0 || !timeout)
                MessageBox("Error while reading from Fenlo Controller!", "Error", MB_OK | MB_ICONSTOP);
            m_ReadBox.SetWindowText(AxisSetupText(kReadText).c_str());
            // After a timeout the remaining axes are not tried, which would mean waiting again for
            // each.
            if (timeout) break;
        }
    }
    // Shows the table again, so a failed axis displays its stored limits.
    ShowLimits();
    m_ReadBox.SetCheck(BST_UNCHECKED);
    m_ReadBox.EnableWindow(TRUE);
}

// Sends all axes' limits and collects the failures into one message, so that an error on one axis
// does not hide those of the others.
void CSoftLimitsDlg::SendLimits() {
    if (m_SendBox.GetCheck() != BST_CHECKED || m_ReadBox.GetCheck() == BST_CHECKED) return;
    CControllerLink* link = Link.load();
    if (!ControllerState.Connected || !link) {
        m_SendBox.SetCheck(BST_UNCHECKED);
        return;
    }
    m_SendBox.EnableWindow(FALSE);
    // The check comes before storing: if an edit fails, neither the table nor the controller is
    // changed.
    if (!EditsHoldNumbers()) {
        ReleaseSendBox();
        return;
    }
    StoreLimitEdits();
    std::string message;
    // Puts the line break before each line but the first, so the message does not end with an
    // empty line.
    auto addLine = [&message](const std::string& line) { message += (message.empty() ? "" : "\n") + line; };
    {
        const BusyScope busy(BusyEnd::Restore);
        for (int axis = 0; axis < kAxisCount; ++axis) {
            const AxisSettings& limits = AxisSettingsTable[axis];
            int code = 0;
            const int result = link->SetLimit(axis + 1, limits.LimitMin, limits.LimitMax);
            const int r = FirstFailure(result, link->GetError(&code));
            if (r != 0) {
                // Only a timeout on the first axis without a controller code ends the loop. On a
                // later axis it adds the general write error and the loop goes on.
                if (axis == 0 && code == 0 && r == library_result::kTimeout) {
                    addLine("Timeout while writing to Fenlo Controller!");
                    break;
                }
                addLine(kWriteErrorText);
            } else if (code != 0) {
                addLine(std::string("Error [") + kAxisLetters[axis] + "]: " + SoftLimitErrorText(code));
            }
        }
    }
    if (message.empty()) {
        // Shown while the dialog goes on drawing: a wait here would hold the window
        // still, and the word would never reach the screen.
        m_SendBox.SetWindowText("OK");
        SetTimer(kOkTimer, kOkShownMs, nullptr);
        // The box stays pressed and disabled until OnTimer releases it; ReadLimits does nothing
        // during that time.
        return;
    }
    m_SendBox.SetWindowText("Error!");
    MessageBox(message.c_str(), kWriteErrorCaption, MB_OK | MB_ICONSTOP);
    ReleaseSendBox();
}

// A window timer repeats until it is killed, so it is stopped at its first tick.
void CSoftLimitsDlg::OnTimer(UINT_PTR id) {
    if (id != kOkTimer) return;
    KillTimer(kOkTimer);
    ReleaseSendBox();
}

// The common end of a send, whether refused by the number check, failed or done: caption, check
// and enabling go back together.
void CSoftLimitsDlg::ReleaseSendBox() {
    m_SendBox.SetWindowText(AxisSetupText(kSendText).c_str());
    m_SendBox.SetCheck(BST_UNCHECKED);
    m_SendBox.EnableWindow(TRUE);
}
