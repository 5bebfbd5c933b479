/*
 * Runs the Cal Learn dialog, in which one axis at a time is calibrated, measured, and has its
 * learnt offset read, changed and saved. The three run boxes share StartRun, which posts a command
 * to the worker thread and returns; RunsEnded later resets the boxes through the published window
 * handle. Read, Save! and Clear! talk to the controller directly while the handler waits, then
 * show their outcome through ShowResult and a timer. CalLearnEdited links the edit field to Save!,
 * which sends a typed position only when that flag is set.
 */
#include "velquin/operation/manualmove/CalLearnDlg.h"

#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/manualmove/CalLearnValues.h"
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/manualmove/ManualMovePage.h"
#include "velquin/page/DialogNumbers.h"
#include "velquin/page/PageHost.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"
#include "velquin/operation/manualmove/ManualMoveRuns.h"

#include <cstring>
#include <optional>

CCalLearnDlg CalLearnDialog;
std::atomic<int> CalLearnOpen{0};
std::atomic<int> CalLearnEdited{0};
std::atomic<HWND> CCalLearnDlg::s_Window{nullptr};

// The radio ids are not consecutive, so each gets a range of one id; this form passes the id to
// the shared handler.
BEGIN_MESSAGE_MAP(CCalLearnDlg, CPageDialog)
ON_CONTROL_RANGE(BN_CLICKED, 1022, 1022, &CCalLearnDlg::OnAxisRadio)
ON_CONTROL_RANGE(BN_CLICKED, 1027, 1027, &CCalLearnDlg::OnAxisRadio)
ON_CONTROL_RANGE(BN_CLICKED, 1308, 1308, &CCalLearnDlg::OnAxisRadio)
ON_CONTROL_RANGE(BN_CLICKED, 1026, 1026, &CCalLearnDlg::OnAxisRadio)
ON_BN_CLICKED(IDC_CL_CAL, &CCalLearnDlg::OnCalButton)
ON_BN_CLICKED(IDC_CL_CAL_LEARN, &CCalLearnDlg::OnCalLearnButton)
ON_BN_CLICKED(IDC_CL_RM, &CCalLearnDlg::OnRmButton)
ON_BN_CLICKED(IDC_CL_READ, &CCalLearnDlg::OnReadCalLearn)
ON_BN_CLICKED(IDC_CL_SAVE, &CCalLearnDlg::OnSaveCalLearn)
ON_BN_CLICKED(IDC_CL_CLEAR, &CCalLearnDlg::OnClearCalLearn)
ON_EN_CHANGE(IDC_CL_LEARN_POS, &CCalLearnDlg::OnLearnEdited)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kSettleMs = 50;
constexpr int kReplyLength = 63;
constexpr int kSaveReplyLength = 64;
constexpr int kReadTimeoutMs = 500;
constexpr int kClearReadTimeoutMs = 250;
constexpr int kSetTimeoutMs = 150;
constexpr int kSaveTimeoutMs = 4000;
constexpr UINT kShortResultMs = 250;
constexpr UINT kResultMs = 500;
constexpr UINT kErrorMs = 500;
constexpr int kEncoderRefMark = 2;  // the encoder reference setting Cal Learn needs
constexpr int kRunBoxes[] = {IDC_CL_CAL, IDC_CL_CAL_LEARN, IDC_CL_RM};

constexpr const char* kCaption = "Cal Learn";
constexpr const char* kLearnQuestion =
    "CalLrn will overwrite the previous CalLearnPos, but not save it in the FENLO.\n\nExecute?";
constexpr const char* kEditedQuestion =
    "Cal Learn Pos has been edited.\n\nThe manually entered position will be saved to the FENLO!";
constexpr const char* kZeroQuestion = "A value of zero disables the callrn reference function.\n\nSet value to zero?";
constexpr const char* kClearQuestion =
    "This will clear the CalLearnPos to zero, but will not save it in the FENLO.\n\nExecute?";

// Valid for 0..3 only; the index is not checked.
char AxisLetter(int axis) { return "xyza"[axis]; }

// The number of a reply; nullopt for a failed or empty one.
std::optional<std::string> Reply(const std::string& command, int length, int timeoutMs) {
    std::string reply;
    if (Query(command, length, timeoutMs, reply) != 0 || reply.empty()) return std::nullopt;
    return reply;
}

}  // namespace

CCalLearnDlg::CCalLearnDlg() : CPageDialog(IDD_CAL_LEARN, nullptr, nullptr) {}

void CCalLearnDlg::Run(CPageHost* host, CWnd* page) {
    // The host must be stored before DoModal, which returns only after the dialog closes, as
    // StartRun needs it to stop a run.
    m_Host = host;
    SetHostAndParent(host, page);
    DoModal();
}

void CCalLearnDlg::EnableItem(int id, bool enable) {
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

BOOL CCalLearnDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    // The dialog object outlives its window, so a result whose timer had not fired when the dialog
    // was last closed may still be listed here.
    m_ResultTexts.clear();
    // With an AxisCount of 3 the first three radios are enabled and the fourth is disabled.
    for (int axis = 0; axis < 4; ++axis) EnableItem(kCalLearnAxisIds[axis], ControllerState.AxisCount > axis);
    CheckDlgButton(kCalLearnAxisIds[0], BST_CHECKED);
    // Checking a radio from code sends no click, so the handler is called by hand. It also brings
    // m_SelectedAxis back to 0 after an earlier use of the dialog.
    OnAxisRadio(kCalLearnAxisIds[0]);
    SetDlgItemText(IDOK, UiText(MainWindowTexts, kMainWindowTextsCount, 0));
    CalLearnEdited = 0;
    // The handle is published before the open flag, so a thread that sees CalLearnOpen set also
    // finds a window. OnDestroy withdraws them in the opposite order.
    s_Window = m_hWnd;
    CalLearnOpen = 1;
    return TRUE;
}

void CCalLearnDlg::OnDestroy() {
    CalLearnOpen = 0;
    s_Window = nullptr;
    CPageDialog::OnDestroy();
}

void CCalLearnDlg::RunsEnded() {
    // The handle is copied once, so the test and the calls below use the same value even if the
    // dialog closes meanwhile. Plain Win32 calls are used because this may run on another thread,
    // where MFC window objects are not to be shared.
    const HWND dialog = s_Window;
    if (!CalLearnOpen || !dialog) return;
    for (int id : kRunBoxes) {
        ::CheckDlgButton(dialog, id, BST_UNCHECKED);
        ::EnableWindow(::GetDlgItem(dialog, id), TRUE);
    }
}

void CCalLearnDlg::OnAxisRadio(UINT id) {
    for (int axis = 0; axis < 4; ++axis)
        if (kCalLearnAxisIds[axis] == static_cast<int>(id)) m_SelectedAxis = axis;
    // The range shown belongs to the axis measured before, so it is cleared when an axis is
    // chosen.
    SetDlgItemText(IDC_CL_RANGE, "");
    // The runs work either way; the caption tells whether learning can succeed.
    const std::string caption = AxisSettingsTable[m_SelectedAxis].EncoderRefSignal == kEncoderRefMark
                                    ? "Cal Learn for Axis " + std::to_string(m_SelectedAxis + 1)
                                    : "Cal Learn NOT AVAILABLE, wrong Encoder Ref.Mark Setting";
    SetWindowText(caption.c_str());
}

void CCalLearnDlg::OnLearnEdited() { CalLearnEdited = 1; }

// --- CAL, Cal Learn, RM ------------------------------------------------------------------------

void CCalLearnDlg::OnCalButton() { StartRun(IDC_CL_CAL, RunKind::Calibrate); }

void CCalLearnDlg::OnCalLearnButton() { StartRun(IDC_CL_CAL_LEARN, RunKind::CalLearn); }

void CCalLearnDlg::OnRmButton() { StartRun(IDC_CL_RM, RunKind::RangeMeasure); }

// Handles a click on any run box; the box's new state tells a start from a stop. A start asks
// first where needed, locks the other boxes, lets the controller settle and posts the command.
// Each way out before the post has to leave the boxes idle again.
void CCalLearnDlg::StartRun(int boxId, RunKind kind) {
    const int bit = 1 << m_SelectedAxis;
    if (!ControllerState.Connected) {
        CheckDlgButton(boxId, BST_UNCHECKED);
        return;
    }
    if (!Checked(boxId)) {  // the user stops the run
        // The boxes are not reset here; that is left to RunsEnded when the run ends.
        if (m_Host) m_Host->StopAll();
        return;
    }
    if (kind == RunKind::CalLearn && MessageBox(kLearnQuestion, kCaption, MB_ICONWARNING | MB_YESNO) != IDYES) {
        CheckDlgButton(boxId, BST_UNCHECKED);
        return;
    }
    // The clicked box stays enabled, since unchecking it is how the user stops the run.
    for (int id : kRunBoxes)
        if (id != boxId) EnableItem(id, false);
    SetBusy();
    // A STOP while the controller settles ends the run before it starts.
    if (const CControllerLink* link = Link.load(); link && !link->Pause(kSettleMs)) {
        ClearBusy();
        RunsEnded();
        return;
    }
    SetDlgItemText(IDC_CL_RANGE, "");
    const UINT command = kind == RunKind::RangeMeasure ? TM_RANGE_MEASURE : TM_CALIBRATE;
    // Calibrate and Cal Learn share one command and differ only in this mode. Cal Learn on axis 2
    // posts TM_CALIBRATE with mask 4 (1 << 2) and mode 2.
    const LPARAM mode = kind == RunKind::CalLearn ? 2 : 1;
    CFenloThread* worker = WorkerThread.load();
    // The run's end (EndCalRm) ends it; one that cannot start ends here.
    if (!worker || !worker->PostCommand(command, static_cast<WPARAM>(bit), mode)) {
        ClearBusy();
        RunsEnded();
    }
}

// --- Read, Save!, Clear! -------------------------------------------------------------------------

void CCalLearnDlg::ShowResult(int boxId, bool ok, UINT okMs, const char* text) {
    m_ResultTexts[static_cast<UINT_PTR>(boxId)] = text;
    SetDlgItemText(boxId, ok ? "OK" : "ERROR");
    SetTimer(static_cast<UINT_PTR>(boxId), ok ? okMs : kErrorMs, nullptr);
}

// Timers without an entry in the map go to the base class. The rest are killed on their first
// tick, because a window timer repeats until then.
void CCalLearnDlg::OnTimer(UINT_PTR id) {
    const auto found = m_ResultTexts.find(id);
    if (found == m_ResultTexts.end()) return CPageDialog::OnTimer(id);
    KillTimer(id);
    SetDlgItemText(static_cast<int>(id), found->second.c_str());
    // Erased only after the text has been used, since the iterator is invalid from here on.
    m_ResultTexts.erase(found);
    Idle(static_cast<int>(id));
}

void CCalLearnDlg::Idle(int boxId) {
    CheckDlgButton(boxId, BST_UNCHECKED);
    EnableItem(boxId, true);
}

// Used after a read, a set and a clear, so the edit shows what the controller reports, not what
// was typed. On failure the edit and the flag stay as they were.
bool CCalLearnDlg::ReadLearnedPosition(int timeoutMs) {
    const std::optional<std::string> reply =
        Reply(Format("?callrnpos %c\r", AxisLetter(m_SelectedAxis)), kReplyLength, timeoutMs);
    if (!reply) return false;
    SetDlgItemText(IDC_CL_LEARN_POS, LearnedPositionText(ParseInteger(*reply)).c_str());
    // Must follow SetDlgItemText: filling the edit raises EN_CHANGE, and OnLearnEdited would leave
    // the flag at 1 as if the user had typed.
    CalLearnEdited = 0;
    return true;
}

void CCalLearnDlg::OnReadCalLearn() {
    if (!Checked(IDC_CL_READ)) return;
    if (!ControllerState.Connected) return Idle(IDC_CL_READ);
    bool ok = true;
    {
        // The block ends the busy state before the result is shown.
        const BusyScope busy;
        PauseAnsweringUser(kSettleMs);
        EnableItem(IDC_CL_READ, false);
        if (const std::optional<std::string> reply =
                Reply(Format("?calpos %c\r", AxisLetter(m_SelectedAxis)), kReplyLength, kReadTimeoutMs)) {
            const double mm = ParseNumber(*reply);
            // The page keeps the position in mm, while the dialog shows it in µm.
            ManualMovePage.m_CalPos[m_SelectedAxis] = mm;
            SetDlgItemText(IDC_CL_CAL_POS, CalPositionText(mm).c_str());
        } else {
            ok = false;
        }
        // The call stands left of && so that the learnt position is read even when the CAL
        // position failed; one failure is enough for "ERROR".
        ok = ReadLearnedPosition(kReadTimeoutMs) && ok;
    }
    ShowResult(IDC_CL_READ, ok, kShortResultMs, "Read");
}

// Without an edit this only sends "!save", which stores what the controller already holds. After
// an edit the typed value is confirmed, converted, sent and read back first. Cancelling a question
// returns the box to idle with nothing sent.
void CCalLearnDlg::OnSaveCalLearn() {
    if (!Checked(IDC_CL_SAVE)) return;
    if (!ControllerState.Connected) return Idle(IDC_CL_SAVE);
    const BusyScope busy;
    PauseAnsweringUser(kSettleMs);
    EnableItem(IDC_CL_SAVE, false);
    bool ok = true;
    if (CalLearnEdited == 1) {
        if (MessageBox(kEditedQuestion, kCaption, MB_ICONWARNING | MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
            return Idle(IDC_CL_SAVE);
        const std::optional<int> raw = LearnedPositionRaw(GetDlgItemShortText(*this, IDC_CL_LEARN_POS, kReplyLength));
        if (!raw) {
            // Not a number: nothing is sent, nothing saved.
            return ShowResult(IDC_CL_SAVE, false, kResultMs, "Save!");
        }
        // The test is on the converted value, so a small entry asks too: 0.005 µm gives 0.655 raw
        // steps, which truncates to 0.
        if (*raw == 0 && MessageBox(kZeroQuestion, kCaption, MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2) != IDYES)
            return Idle(IDC_CL_SAVE);
        // Drops replies still waiting, so that the read-back below is not answered by an old one.
        if (CControllerLink* link = Link.load()) link->DiscardReplies();
        const char letter = AxisLetter(m_SelectedAxis);
        // The read-back happens only if the set succeeded. It also clears CalLearnEdited, so a
        // second Save! does not ask again.
        ok = SendCommand(Format("!callrnpos %c %d\r", letter, *raw), kSetTimeoutMs) == 0 &&
             ReadLearnedPosition(kReadTimeoutMs);
    }
    const std::optional<std::string> saved = Reply("!save\r", kSaveReplyLength, kSaveTimeoutMs);
    // The reply counts as success when "OK" stands anywhere in it; a timeout or an empty reply
    // counts as failure.
    ok = ok && saved && saved->find("OK") != std::string::npos;
    ShowResult(IDC_CL_SAVE, ok, kResultMs, "Save!");
}

void CCalLearnDlg::OnClearCalLearn() {
    if (!Checked(IDC_CL_CLEAR)) return;
    if (!ControllerState.Connected) return Idle(IDC_CL_CLEAR);
    bool ok = true;
    if (MessageBox(kClearQuestion, kCaption, MB_ICONWARNING | MB_YESNO) == IDYES) {
        const BusyScope busy;
        PauseAnsweringUser(kSettleMs);
        EnableItem(IDC_CL_CLEAR, false);
        // A successful read-back shows the zero and clears CalLearnEdited, so a following Save!
        // stores it without the question about edited values.
        ok = SendCommand(Format("!callrnpos %c 0\r", AxisLetter(m_SelectedAxis)), kSetTimeoutMs) == 0 &&
             ReadLearnedPosition(kClearReadTimeoutMs);
    }
    ShowResult(IDC_CL_CLEAR, ok, kShortResultMs, "Clear!");
}
