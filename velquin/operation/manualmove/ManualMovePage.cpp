/*
 * Runs the dialog page that moves the axes, sets position counters and the home position, and
 * shows the limit switches and the joystick pad. The axis boxes are kept in
 * ManualMoveSettings.Ena, from which OfferAxes works out the edits and arrows to enable. A target
 * move goes from the checked mask through ReadTargets to SendMoves, which calls the link directly,
 * whereas MoveCenter posts its work to the worker thread. OnInitDialog loads the bitmaps before
 * anything draws an arrow, and OnPageShown brings the controls back in line with the settings at
 * each showing.
 */
#include "velquin/operation/manualmove/ManualMovePage.h"

#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/shared/AxisUnits.h"
#include "velquin/page/MoveErrorBox.h"
#include "velquin/page/PageHost.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/operation/manualmove/ManualMoveDialogs.h"
#include "velquin/operation/manualmove/ManualMoveModel.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/manualmove/ManualMoveTexts.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "win32/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

// The pad's arrows have no entry here: the page's own mouse messages lead to PressArrow, which
// looks for the arrow under the cursor. Both joystick radios share one handler, since
// ShownJoystickMode reads the buttons themselves.
BEGIN_MESSAGE_MAP(CManualMovePage, CPage)
ON_MESSAGE(UM_SWITCH_STATE, &CManualMovePage::OnSwitchState)
ON_CONTROL_RANGE(BN_CLICKED, kAxisCheckRange.first, kAxisCheckRange.last, &CManualMovePage::OnAxisCheck)
ON_BN_CLICKED(IDC_MM_ABSOLUTE, &CManualMovePage::OnAbsolute)
ON_BN_CLICKED(IDC_MM_RELATIVE, &CManualMovePage::OnRelative)
ON_BN_CLICKED(IDC_MM_CENTER, &CManualMovePage::MoveCenter)
ON_BN_CLICKED(IDC_MM_HOME, &CManualMovePage::MoveHome)
ON_BN_CLICKED(IDC_MM_SET_POS, &CManualMovePage::OnSetPos)
ON_BN_CLICKED(IDC_MM_SET_ZERO, &CManualMovePage::OnSetZero)
ON_BN_CLICKED(IDC_MM_SET_AS_HOME, &CManualMovePage::SetAsHome)
ON_BN_CLICKED(IDC_MM_EDIT_HOME, &CManualMovePage::OnEditHome)
ON_BN_CLICKED(IDC_MM_CAL_RM_SEQUENCE, &CManualMovePage::OnCalRmSequence)
ON_BN_CLICKED(IDC_MM_CONTINUOUS, &CManualMovePage::OnJoystickModeRadio)
ON_BN_CLICKED(IDC_MM_STEPS, &CManualMovePage::OnJoystickModeRadio)
ON_CONTROL_RANGE(EN_CHANGE, kJoystickEditRange.first, kJoystickEditRange.last, &CManualMovePage::OnJoystickEditChange)
ON_BN_CLICKED(IDC_MM_KEYS, &CManualMovePage::OnKeyCheck)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_BN_CLICKED(IDC_MM_CAL, &CManualMovePage::StartCalibrate)
ON_BN_CLICKED(IDC_MM_RM, &CManualMovePage::StartRangeMeasure)
ON_BN_CLICKED(IDC_MM_MEASURE_PITCH, &CManualMovePage::MeasurePitch)
ON_MESSAGE(kManualMoveRunEnded, &CManualMovePage::OnRunEnded)
ON_MESSAGE(UM_OPEN_CAL_LEARN, &CManualMovePage::OnOpenCalLearn)
ON_BN_CLICKED(IDC_MM_CAL_LEARN, &CManualMovePage::OnCalLearnClicked)
ON_MESSAGE(UM_CALIBRATE_DONE, &CManualMovePage::OnCalibrateDone)
ON_MESSAGE(UM_RANGE_MEASURE_DONE, &CManualMovePage::OnRangeMeasureDone)
END_MESSAGE_MAP()

namespace {

constexpr int kAllAxes = 0xF;
constexpr UINT kCalLearnKey = 0x43;  // 'C'
constexpr int kTargetTextLength = 32;

// Whether the window takes the characters typed into it (an edit field).
bool TakesTypedText(HWND window) {
    // An edit control answers WM_GETDLGCODE with DLGC_WANTCHARS and a plain button does not, so
    // fields are recognised without a list of their ids.
    return window && (::SendMessage(window, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) != 0;
}

// The texts of ManualMoveTexts entries 0..14 (kMmTextPositioningGroup on), in entry order.
constexpr int kTextIds[] = {IDC_MM_POSITIONING_GROUP,
                            IDC_MM_ACTIVE_GROUP,
                            IDC_MM_MOVE_GROUP,
                            IDC_MM_ABSOLUTE,
                            IDC_MM_RELATIVE,
                            IDC_MM_CENTER,
                            IDC_MM_HOME,
                            IDC_MM_CAL,
                            IDC_MM_RM,
                            IDC_MM_MEASURE_PITCH,
                            IDC_MM_CAL_RM_SEQUENCE,
                            IDC_MM_SET_GROUP,
                            IDC_MM_SET_AS_HOME,
                            IDC_MM_SET_POS,
                            IDC_MM_SET_ZERO};

// The limit-switch marks and their pictures.
struct MarkImage {
    int id;
    int bitmap;
};
constexpr MarkImage kMarks[] = {
    {IDC_MM_MARK_X_LEFT, IDB_MM_MARK_SIDE},    {IDC_MM_MARK_X_RIGHT, IDB_MM_MARK_SIDE},
    {IDC_MM_MARK_Y_BOTTOM, IDB_MM_MARK_LEVEL}, {IDC_MM_MARK_Y_TOP, IDB_MM_MARK_LEVEL},
    {IDC_MM_MARK_Z_TOP, IDB_MM_MARK_COLUMN},   {IDC_MM_MARK_Z_BOTTOM, IDB_MM_MARK_COLUMN},
    {IDC_MM_MARK_A_TOP, IDB_MM_MARK_COLUMN},   {IDC_MM_MARK_A_BOTTOM, IDB_MM_MARK_COLUMN},
};

// Which switch bit shows which mark: bits 0..3 the lower, 8..11 the upper switch of X..A.
struct SwitchMark {
    int bit;
    int id;
};
constexpr SwitchMark kSwitchMarks[] = {
    {0, IDC_MM_MARK_X_LEFT},   {8, IDC_MM_MARK_X_RIGHT}, {1, IDC_MM_MARK_Y_BOTTOM}, {9, IDC_MM_MARK_Y_TOP},
    {2, IDC_MM_MARK_Z_BOTTOM}, {10, IDC_MM_MARK_Z_TOP},  {3, IDC_MM_MARK_A_BOTTOM}, {11, IDC_MM_MARK_A_TOP},
};

// The axis an arrow moves alone; -1 for the diagonals and the centre.
int ArrowAxis(int arrowId) {
    switch (arrowId) {
        case IDC_MM_ARROW_RIGHT:
        case IDC_MM_ARROW_LEFT: return 0;
        case IDC_MM_ARROW_UP:
        case IDC_MM_ARROW_DOWN: return 1;
        case IDC_MM_ARROW_Z_UP:
        case IDC_MM_ARROW_Z_DOWN: return 2;
        case IDC_MM_ARROW_A_UP:
        case IDC_MM_ARROW_A_DOWN: return 3;
        default: return -1;
    }
}

// Axes are numbered from 0, so a controller with AxisCount 2 has axes 0 and 1 (X and Y) but not 2
// (Z).
bool AxisExists(int axis) { return ControllerState.AxisCount > axis; }

}  // namespace

CManualMovePage::CManualMovePage() : CPage(IDD_MANUAL_MOVE_PAGE, PollingOnShow::ManualMove, StopOnShow::Enable) {
    ReportsAs(WindowRole::ManualMove);
}

// --- Page interface ------------------------------------------------------------------------

BOOL CManualMovePage::OnInitDialog() {
    CPage::OnInitDialog();
    for (const ArrowImageIds& arrow : kArrowImages) {
        for (int id : {arrow.normal, arrow.disabled, arrow.pressed}) {
            // The lookup creates an empty CBitmap the first time an id is seen. The handle test
            // then loads it once, as LoadBitmap must not run on an object that already holds a
            // bitmap.
            CBitmap& bitmap = m_Bitmaps[id];
            if (!bitmap.GetSafeHandle()) bitmap.LoadBitmap(id);
        }
    }
    for (const MarkImage& mark : kMarks) {
        // Several marks share a picture, for example both X marks use IDB_MM_MARK_SIDE, so the
        // second one finds its bitmap already loaded.
        CBitmap& bitmap = m_Bitmaps[mark.bitmap];
        if (!bitmap.GetSafeHandle()) bitmap.LoadBitmap(mark.bitmap);
        SetPictureImage(mark.id, mark.bitmap);
    }
    // No set of switch bits equals -1, so the first UM_SWITCH_STATE is drawn whatever it reports,
    // even 0.
    m_LastSwitchBits = -1;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const int decimals = UnitDecimalsOfCode(AxisSettingsTable[axis].Dimension);
        SetDlgItemText(kTargetIds[axis], FormatNumber(0.0, decimals, decimals).c_str());
    }
    // Has to follow the bitmap loading: it ends up in EnableAxisControls, which takes the arrow
    // images from m_Bitmaps and would blank the arrows if they were not there.
    ApplyLanguage();
    return TRUE;
}

// Does more than set texts: it also puts the joystick mode, the key box and the axis boxes back to
// what ManualMoveSettings holds. OnPageShown relies on this to refresh the page. Without a window
// it does nothing, so it may be called before the page is created.
void CManualMovePage::ApplyLanguage() {
    if (!m_hWnd) return;
    for (int entry = 0; entry < static_cast<int>(std::size(kTextIds)); ++entry)
        SetDlgItemText(kTextIds[entry], ManualMoveTextOf(ManualMoveText(kMmTextPositioningGroup + entry)).c_str());

    for (int axis = 0; axis < kAxisCount; ++axis) {
        // An axis that exists but is not Active shows "--" like a missing one, yet it keeps its
        // unit label, which depends on existence alone.
        const bool present = AxisExists(axis) && AxisSettingsTable[axis].Active > 0;
        const std::string letter(1, kAxisLetters[axis]);
        SetDlgItemText(kAxisCheckIds[axis], present ? letter.c_str() : "--");
        // X always shows its unit; the others only when the axis exists.
        const bool showUnit = axis == 0 || AxisExists(axis);
        SetDlgItemText(kUnitLabelIds[axis], showUnit ? UnitNameOf(AxisSettingsTable[axis].Dimension).c_str() : "");
    }
    SetDlgItemText(IDC_MM_CONTINUOUS, ManualMoveTextOf(kMmTextContinuous).c_str());
    SetDlgItemText(IDC_MM_STEPS, ManualMoveTextOf(kMmTextSteps).c_str());

    // The cursor joystick: nothing held, the key box, the caption and the mode.
    m_PressedArrow = 0;
    CheckDlgButton(IDC_MM_KEYS, ManualMoveSettings.CurJoyKeys ? BST_CHECKED : BST_UNCHECKED);
    UpdateJoystickCaption();
    // With ControllerType 1 the Continuous radio is disabled and Steps is checked, whatever
    // CurJoyType says.
    const bool shortIdentification = ControllerState.ControllerType == 1;
    if (CWnd* continuous = GetDlgItem(IDC_MM_CONTINUOUS)) continuous->EnableWindow(shortIdentification ? FALSE : TRUE);
    const bool continuousMode = ManualMoveSettings.CurJoyType == 0 && !shortIdentification;
    CheckDlgButton(IDC_MM_CONTINUOUS, continuousMode ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MM_STEPS, continuousMode ? BST_UNCHECKED : BST_CHECKED);
    // CheckDlgButton sends no BN_CLICKED, so the handler is called by hand to bring units, values
    // and arrows in line with the radio just set.
    OnJoystickModeRadio();

    for (int axis = 0; axis < kAxisCount; ++axis)
        CheckDlgButton(kAxisCheckIds[axis], ManualMoveSettings.Ena[axis] ? BST_CHECKED : BST_UNCHECKED);
    ShowCursorJoystickValues();
    if (CWnd* calLearn = GetDlgItem(IDC_MM_CAL_LEARN)) calLearn->ShowWindow(SW_HIDE);
}

void CManualMovePage::OnPageShown() {
    if (m_pHost)
        if (CWnd* joystick = m_pHost->MainWindow().GetDlgItem(IDC_JOYSTICK)) joystick->ShowWindow(SW_SHOW);
    // The marks are hidden and the remembered bits dropped together. Hiding alone would let a
    // repeat of the last report return early in OnSwitchState and leave a closed switch without
    // its mark.
    HideLimitMarks();
    m_LastSwitchBits = -1;
    ApplyLanguage();
    if (m_pHost) m_pHost->ShowPositionPanel(1);
    EndCalRm(0);
    // JoystickKey puts the focus on this same arrow, so typed keys do not start out in an edit
    // field.
    if (CWnd* up = GetDlgItem(IDC_MM_ARROW_UP)) up->SetFocus();
    ClearBusy();
    // Both remembered states are overwritten because the marks have just been hidden and need a
    // new report to come back.
    ControllerState.LastAxisState = kForceStateReport;
    ControllerState.LastLimitState = kForceStateReport;
}

void CManualMovePage::OnPageHidden() {
    // A failed stop is shown only while Connected is set. SetAutoStatus is called either way,
    // after the stop, and its result is dropped.
    if (CControllerLink* link = Link.load()) {
        // Axes that may still move while the page goes must not do so unnoticed.
        if (const int result = link->StopAxes(); result != 0 && ControllerState.Connected)
            ShowMoveError(m_hWnd, result);
        // The status poll asks again when it needs the reports.
        static_cast<void>(link->SetAutoStatus(1));
    }
    if (m_pHost)
        if (CWnd* joystick = m_pHost->MainWindow().GetDlgItem(IDC_JOYSTICK)) joystick->ShowWindow(SW_HIDE);
}

BOOL CManualMovePage::PreTranslateMessage(MSG* msg) {
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    // Alt+F4 and the function keys come first.
    const UINT key = static_cast<UINT>(msg->wParam);
    // F10 arrives as WM_SYSKEYDOWN, like Alt+F4, which is why keyDown covers both messages. F1 is
    // outside the range and can still reach JoystickKey.
    const bool pageKey =
        keyDown && ((msg->message == WM_SYSKEYDOWN && key == VK_F4) || (key >= VK_F2 && key <= VK_F12));
    // JoystickKey returns true when it has used the key. Returning TRUE ends the message here, so
    // the key neither types into a field nor moves the dialog's focus.
    if (!pageKey && JoystickKey(*msg)) return TRUE;
    // 'C' opens Cal Learn unless the cursor keys drive the pad; the key goes on. A
    // plain 'c' typed into a field is text there: only Alt+C opens Cal Learn from it.
    const bool typedIntoField = msg->message == WM_KEYDOWN && TakesTypedText(msg->hwnd);
    // The message is posted, not sent, so this key is passed on first and UM_OPEN_CAL_LEARN is
    // handled from the queue later. With CurJoyKeys set, 'C' counts only while an arrow is held.
    if (keyDown && msg->wParam == kCalLearnKey && !typedIntoField &&
        (ManualMoveSettings.CurJoyKeys == 0 || m_PressedArrow != 0))
        PostMessage(UM_OPEN_CAL_LEARN, 0, 0);
    return CPage::PreTranslateMessage(msg);
}

// --- Shared with other parts ----------------------------------------------------------------

int CManualMovePage::GetCheckedAxes() {
    // The mask comes from the boxes, not from Ena. A checked box of an axis the controller lacks
    // drops out: four checked boxes with AxisCount 2 give 0x3.
    std::array<bool, kAxisCount> checked{};
    for (int axis = 0; axis < kAxisCount; ++axis)
        checked[axis] = IsDlgButtonChecked(kAxisCheckIds[axis]) == BST_CHECKED;
    return CheckedAxisMask(ControllerState.AxisCount, checked);
}

// Reads the four target fields but refuses only for axes in the mask. With mask 0x1 and "abc" in
// the Y field the result is X's number and 0.0 for Y. The first bad field in X..A order ends the
// reading, and nullopt tells the caller to send nothing.
std::optional<AxisValues> CManualMovePage::ReadTargets(int mask) {
    AxisValues targets{};
    for (int axis = 0; axis < kAxisCount; ++axis) {
        char text[kTargetTextLength + 1] = {};
        GetDlgItemText(kTargetIds[axis], text, sizeof text);
        const std::optional<double> target = ParseTarget(text);
        if (!target && (mask & (1 << axis))) {
            // A typo must not drive the stage anywhere: say which field holds it.
            MessageBox(TargetNotANumberText(kAxisLetters[axis], text).c_str(), TargetRefusalCaption().c_str(),
                       MB_OK | MB_ICONWARNING);
            if (CWnd* edit = GetDlgItem(kTargetIds[axis])) edit->SetFocus();
            return std::nullopt;
        }
        targets[axis] = target.value_or(0.0);
    }
    return targets;
}

// Goes by the radio button, not by CurJoyType, which ShowCursorJoystickValues writes from this
// answer. Anything but a checked Continuous counts as Steps.
JoystickMode CManualMovePage::ShownJoystickMode() {
    return IsDlgButtonChecked(IDC_MM_CONTINUOUS) == BST_CHECKED ? JoystickMode::Continuous : JoystickMode::Steps;
}

// Reads Ena from the settings, so a caller that changes a box must store it first. Edits are
// really disabled, but an arrow only changes its picture; whether a press on it moves anything is
// decided in PressArrow.
void CManualMovePage::EnableAxisControls() {
    const AxisOffer offer = OfferAxes(CurrentAxisOfferConditions(ShownJoystickMode()));
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const BOOL enableEdits = offer.EditsEnabled[axis] ? TRUE : FALSE;
        for (int id : {kTargetIds[axis], kJoystickEditIds[axis]})
            if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(enableEdits);
    }
    for (const ArrowImageIds& arrow : kArrowImages) {
        // The centre has no axis of its own, and ArrowAxis would give it -1 like a diagonal, so it
        // is left out and keeps its picture.
        if (arrow.control == IDC_MM_ARROW_CENTRE) continue;
        const int axis = ArrowAxis(arrow.control);
        const bool on = axis < 0 ? offer.Diagonals : offer.Usable[axis];
        SetPictureImage(arrow.control, on ? arrow.normal : arrow.disabled);
    }
}

// Brings units, edit texts and arrows in line with the radio buttons and stores the shown mode in
// CurJoyType. The speeds and steps themselves are only read, so switching between the modes keeps
// both sets of values.
void CManualMovePage::ShowCursorJoystickValues() {
    EnableAxisControls();
    const bool continuous = ShownJoystickMode() == JoystickMode::Continuous;
    ManualMoveSettings.CurJoyType = continuous ? 0 : 1;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const int unitCode = AxisSettingsTable[axis].Dimension;
        std::string unit;
        std::string value;
        if (continuous) {
            // Speeds are labelled in mm/s for every unit but degrees, whatever length unit the
            // axis uses; steps below are labelled in the axis's own unit.
            unit = (unitCode == kDegreeUnit ? UnitNameOf(kDegreeUnit) : std::string("mm")) + "/s";
            const double speed = ManualMoveSettings.CurJoySpeed[axis];
            // Small speeds keep three decimals without trailing zeros, others show one.
            value = std::fabs(speed) < 0.1 ? FormatNumber(speed, 3, 0) : FormatNumber(speed, 1, 1);
        } else {
            unit = UnitNameOf(unitCode);
            const int decimals = UnitDecimalsOfCode(unitCode);
            value = FormatNumber(ManualMoveSettings.CurJoyStep[axis], decimals, decimals);
        }
        SetDlgItemText(kJoystickUnitIds[axis], unit.c_str());
        // The shown text is rounded: it must not replace the value it shows.
        m_ShowingValues = true;
        // The edit sends EN_CHANGE before this call returns, so the flag needs to be up only
        // around it. A speed of 2.54 is shown as 2.5, and without the flag OnJoystickEditChange
        // would store that 2.5.
        SetDlgItemText(kJoystickEditIds[axis], value.c_str());
        m_ShowingValues = false;
    }
}

// --- Moves -----------------------------------------------------------------------------------

void CManualMovePage::OnAbsolute() { MoveToTarget(MoveKind::Absolute); }

void CManualMovePage::OnRelative() { MoveToTarget(MoveKind::Relative); }

// Everything that can call the move off comes before the busy state: no connection, no checked
// axis, or a field that is not a number.
void CManualMovePage::MoveToTarget(MoveKind kind) {
    if (!ControllerState.Connected) return;
    const int mask = GetCheckedAxes();
    if (mask == 0) return;
    const std::optional<AxisValues> targets = ReadTargets(mask);
    if (!targets) return;
    int result = 0;
    {
        // The inner block ends the busy scope before ShowMoveError, so the program is not held
        // busy while an error is on show.
        const BusyScope busy;
        result = SendMoves(mask, *targets, kind);
    }
    if (result != 0) ShowMoveError(m_hWnd, result);
}

// Returns 0 when the calls were accepted or the mask was empty, otherwise the first error code. It
// shows nothing itself; the callers pass the code to ShowMoveError.
int CManualMovePage::SendMoves(int mask, const AxisValues& targets, MoveKind kind) {
    CControllerLink* link = Link.load();
    if (!link) return kEntryNotBound;
    // The click decided the moves: a STOP while they wait for the link drops them
    // all, as the sequences begin before the wait.
    const int relative = kind == MoveKind::Relative ? 1 : 0;
    // Mask 0x7 becomes one MoveEx with an axis count of 3, and A's target is passed along outside
    // that count. Mask 0x5 becomes two single-axis calls, for X and then Z.
    const MovePlan plan = PlanMoves(mask);
    if (plan.CombinedAxisCount)
        return link->MoveEx(targets[0], targets[1], targets[2], targets[3], relative, 0, plan.CombinedAxisCount);
    // The single-axis moves belong together; the first failure stops the rest.
    const LinkSequence sequence(*link);
    for (int axis : plan.SingleAxes) {
        // The single-axis calls count axes from 1, so Z, index 2 here, goes out as 3.
        const int result = kind == MoveKind::Relative ? link->MoveRelSingleAxis(axis + 1, targets[axis], 0)
                                                      : link->MoveAbsSingleAxis(axis + 1, targets[axis], 0);
        // A failure keeps later axes from being sent but does not take back earlier ones: if Z is
        // refused after X was accepted, X's move stands.
        if (result != 0) return result;
    }
    return 0;
}

// Uses the stored home position, not the target fields, so text in those fields cannot stop it.
// With no box checked SendMoves has nothing to send and returns 0.
void CManualMovePage::MoveHome() {
    if (!ControllerState.Connected) return;
    AxisValues home{};
    // Copies as many values as HomePos holds, so that array must not grow beyond kAxisCount.
    std::copy(std::begin(ManualMoveSettings.HomePos), std::end(ManualMoveSettings.HomePos), home.begin());
    if (const int result = SendMoves(GetCheckedAxes(), home, MoveKind::Absolute)) ShowMoveError(m_hWnd, result);
}

void CManualMovePage::MoveCenter() {
    if (!ControllerState.Connected) return;
    // Busy is set before the command is posted. The other way round, a quick worker could clear it
    // first and this call would then leave it set with nothing to clear it.
    SetBusy();
    const int mask = GetCheckedAxes();
    CFenloThread* worker = WorkerThread.load();
    // The worker clears Busy after the move; a command that cannot be posted must
    // not leave the program busy for ever.
    if (!worker || !worker->PostCommand(TM_MOVE_CENTER, static_cast<WPARAM>(mask), 0)) ClearBusy();
}

// --- Set / Get ---------------------------------------------------------------------------------

void CManualMovePage::OnSetPos() {
    // A field without a number cancels the whole action, even for an unchecked axis, so the
    // counters are never set in part from a bad entry. An empty field counts as 0.0.
    if (!ControllerState.Connected) return;
    // All four counters are set, whichever axes are checked.
    if (const std::optional<AxisValues> targets = ReadTargets(kAllAxes)) SetPositionCounters(*targets);
}

void CManualMovePage::OnSetZero() {
    if (!ControllerState.Connected) return;
    // The empty braces give four zeros; the target fields are neither read nor changed.
    SetPositionCounters(AxisValues{});
}

void CManualMovePage::SetPositionCounters(const AxisValues& positions) {
    CControllerLink* link = Link.load();
    if (!link) return;
    // The four counters go out in one call, so there is one result to show.
    if (const int result = link->SetPos(positions[0], positions[1], positions[2], positions[3]))
        ShowMoveError(m_hWnd, result);
}

// Takes the controller's present position as home for the checked axes only: with mask 0x5, X and
// Z are replaced while Y and A keep their old home. If GetPos fails, HomePos stays as it was.
void CManualMovePage::SetAsHome() {
    CControllerLink* link = Link.load();
    if (ControllerState.Connected && link && IsDlgButtonChecked(IDC_MM_SET_AS_HOME) == BST_CHECKED) {
        const int mask = GetCheckedAxes();
        double position[kAxisCount] = {};
        if (link->GetPos(&position[0], &position[1], &position[2], &position[3]) == 0)
            for (int axis = 0; axis < kAxisCount; ++axis)
                if (mask & (1 << axis)) ManualMoveSettings.HomePos[axis] = position[axis];
    }
    // Reached on every path, so the button springs back even when nothing was stored. Clearing the
    // check by code sends no click, so the handler does not run again.
    CheckDlgButton(IDC_MM_SET_AS_HOME, BST_UNCHECKED);
}

void CManualMovePage::OnEditHome() {
    // DoModal returns only when the dialog closes, so the button stays checked for as long as it
    // is open and is released afterwards.
    if (IsDlgButtonChecked(IDC_MM_EDIT_HOME) == BST_CHECKED) {
        CHomePositionDlg dialog(m_pHost, this);
        dialog.DoModal();
    }
    CheckDlgButton(IDC_MM_EDIT_HOME, BST_UNCHECKED);
}

void CManualMovePage::OnCalRmSequence() {
    // Follows the pattern of OnEditHome: checked while the modal dialog runs, then cleared whether
    // it ended with OK or Cancel.
    if (IsDlgButtonChecked(IDC_MM_CAL_RM_SEQUENCE) == BST_CHECKED) {
        CCalRmSequenceDlg dialog(m_pHost, this);
        dialog.DoModal();
    }
    CheckDlgButton(IDC_MM_CAL_RM_SEQUENCE, BST_UNCHECKED);
}

// --- Axis boxes and limit marks -----------------------------------------------------------------

void CManualMovePage::OnAxisCheck(UINT) {
    // All four boxes are stored again whichever was clicked, so the control id is not needed. This
    // comes before EnableAxisControls, which decides from Ena.
    for (int axis = 0; axis < kAxisCount; ++axis)
        ManualMoveSettings.Ena[axis] = IsDlgButtonChecked(kAxisCheckIds[axis]) == BST_CHECKED ? 1 : 0;
    EnableAxisControls();
}

LRESULT CManualMovePage::OnSwitchState(WPARAM bits, LPARAM) {
    if (static_cast<int>(bits) == m_LastSwitchBits) return 0;
    const int switches = VisibleSwitchBits(static_cast<int>(bits), ControllerState.AxisCount);
    // Each mark is shown or hidden by its own bit, so a released switch loses its mark. Bits 0x101
    // show the left and right X marks and hide the other six.
    for (const SwitchMark& mark : kSwitchMarks)
        if (CWnd* picture = GetDlgItem(mark.id)) picture->ShowWindow(switches & (1 << mark.bit) ? SW_SHOW : SW_HIDE);
    m_LastSwitchBits = switches;
    return 0;
}

// Leaves m_LastSwitchBits alone; a caller that wants the next report drawn in any case has to
// reset it, as OnPageShown does.
void CManualMovePage::HideLimitMarks() {
    for (const MarkImage& mark : kMarks)
        if (CWnd* picture = GetDlgItem(mark.id)) picture->ShowWindow(SW_HIDE);
}

// The control only borrows the handle: m_Bitmaps owns the bitmap and must keep it for as long as
// the picture shows it. The previous image, which STM_SETIMAGE returns, is therefore not deleted
// here.
void CManualMovePage::SetPictureImage(int pictureId, int bitmapId) {
    // Uses find, not the index operator, so an unknown id adds no empty entry. It gives a null
    // image, which clears the picture.
    const auto found = m_Bitmaps.find(bitmapId);
    const HBITMAP image = found == m_Bitmaps.end() ? nullptr : static_cast<HBITMAP>(found->second);
    SendDlgItemMessage(pictureId, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
}

// --- Cursor joystick values ------------------------------------------------------------------

void CManualMovePage::OnJoystickModeRadio() { ShowCursorJoystickValues(); }

// Runs at each change of the text, so a half-typed number is stored too and the setting follows
// the field without an OK. Changes made by ShowCursorJoystickValues are told apart by
// m_ShowingValues.
void CManualMovePage::OnJoystickEditChange(UINT id) {
    if (m_ShowingValues) return;
    const int axis = kJoystickEditRange.IndexOf(static_cast<int>(id));
    char text[kTargetTextLength + 1] = {};
    GetDlgItemText(static_cast<int>(id), text, sizeof text);
    const double value = ParseNumber(text);
    // The same edit serves both modes, so the shown mode decides whether the number is a speed or
    // a step; the other value is left untouched.
    if (ShownJoystickMode() == JoystickMode::Continuous)
        ManualMoveSettings.CurJoySpeed[axis] = value;
    else
        ManualMoveSettings.CurJoyStep[axis] = value;
}

void CManualMovePage::OnKeyCheck() {
    // Stored first, because both the caption and OfferAxes read CurJoyKeys from the settings.
    ManualMoveSettings.CurJoyKeys = IsDlgButtonChecked(IDC_MM_KEYS) == BST_CHECKED ? 1 : 0;
    // Edits are locked only when CurJoyKeys and AnyKey are both set, so with AnyKey 0 this box
    // changes nothing in the axis controls and they need no update.
    if (UpdateJoystickCaption() != 0) EnableAxisControls();
}

// The return value is the AnyKey setting, not a success code; OnKeyCheck uses it, while
// ApplyLanguage ignores it. The caption is built anew each time, so the added text disappears once
// either setting is off.
int CManualMovePage::UpdateJoystickCaption() {
    std::string caption = ManualMoveTextOf(kMmTextJoystickGroup);
    if (ManualMoveSettings.CurJoyKeys && ManualMoveSettings.AnyKey) caption += ManualMoveTextOf(kMmTextAnyKeyActive);
    SetDlgItemText(IDC_MM_JOYSTICK_GROUP, caption.c_str());
    return ManualMoveSettings.AnyKey;
}
