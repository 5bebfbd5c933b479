/*
 * Runs the meander scan's settings page: it moves values between the controls and the shared
 * MeanderSettings record, and starts and cancels the run on the worker thread. Starting stores the
 * controls, locks the inputs and then posts TM_RUN_MEANDER. The end comes back as UM_END_RUN or
 * through Cancel, and both unlock the page through EndRun. Options that may change during a run go
 * through WriteShared; the others are plain writes, made only while no run reads them. The check
 * states of Start, Halt and Cancel serve as the page's run state.
 */
#include "velquin/operation/meander/MeanderPage.h"

#include <string>

#include "velquin/page/PageHost.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/shared/IoOptionsDlg.h"
#include "velquin/operation/shared/RunStepper.h"
#include "velquin/operation/shared/SharedField.h"
#include "velquin/operation/shared/StepModeControls.h"
#include "velquin/page/DialogNumbers.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"
#include "velquin/operation/meander/MeanderRun.h"

BEGIN_MESSAGE_MAP(CMeanderPage, CPage)
ON_BN_CLICKED(IDC_ME_STANDARD, &CMeanderPage::OnMeanderModeChanged)
ON_BN_CLICKED(IDC_ME_UNIDIRECTIONAL, &CMeanderPage::OnMeanderModeChanged)
ON_BN_CLICKED(IDC_RUN_PAUSE_MODE, &CMeanderPage::OnStepModeChanged)
ON_BN_CLICKED(IDC_RUN_STEP_MODE, &CMeanderPage::OnStepModeChanged)
ON_BN_CLICKED(IDC_RUN_IO_MODE, &CMeanderPage::OnStepModeChanged)
ON_EN_CHANGE(IDC_RUN_PAUSE, &CMeanderPage::OnPauseChange)
ON_EN_CHANGE(IDC_ME_POS_B, &CMeanderPage::OnPosBChange)
ON_BN_CLICKED(IDC_RUN_IO_OPTIONS, &CMeanderPage::OnIoOptions)
ON_BN_CLICKED(IDC_ME_SWAP_XY, &CMeanderPage::OnSwapXY)
ON_BN_CLICKED(IDC_ME_DISPLAY_STATUS, &CMeanderPage::OnDisplayStatus)
ON_BN_CLICKED(IDC_ME_RETURN_TO_START, &CMeanderPage::OnReturnToStart)
ON_BN_CLICKED(IDC_ME_ENDLESS_LOOP, &CMeanderPage::OnEndlessLoop)
ON_BN_CLICKED(IDC_ME_START, &CMeanderPage::OnStartRun)
ON_BN_CLICKED(IDC_ME_HALT, &CMeanderPage::OnHalt)
ON_BN_CLICKED(IDC_ME_CANCEL, &CMeanderPage::OnCancelRun)
ON_BN_CLICKED(IDC_ME_STEP, &CMeanderPage::OnStep)
ON_MESSAGE(UM_END_RUN, &CMeanderPage::OnEndRunMessage)
END_MESSAGE_MAP()

namespace {

// MeanderTexts entries 0..21 by control; 22 and 23 belong to the I/O Options dialog.
constexpr int kTextIds[] = {
    IDC_ME_GROUP,           IDC_ME_STANDARD,      IDC_ME_UNIDIRECTIONAL,  IDC_ME_START,          IDC_ME_HALT,
    IDC_ME_CANCEL,          IDC_ME_COUNT_X_LABEL, IDC_ME_COUNT_Y_LABEL,   IDC_ME_COUNT_Z_LABEL,  IDC_ME_LEN_X_LABEL,
    IDC_ME_LEN_Y_LABEL,     IDC_ME_LEN_Z_LABEL,   IDC_ME_POS_B_LABEL,     IDC_RUN_PAUSE_MODE,    IDC_RUN_STEP_MODE,
    IDC_RUN_IO_MODE,        IDC_ME_SWAP_XY,       IDC_ME_ENABLE_JOYSTICK, IDC_ME_DISPLAY_STATUS, IDC_ME_M_COMMAND,
    IDC_ME_RETURN_TO_START, IDC_ME_ENDLESS_LOOP,
};

std::string MeanderText(int entry) { return MeanderTexts[ProgramSettings.Language * kMeanderTextsCount + entry]; }

std::string UnitLabel(int axis) {
    const int unit = AxisSettingsTable[axis].Dimension;
    // A unit outside the name table gives an empty label.
    if (unit < 0 || unit >= kUnitNamesCount) return {};
    return UnitNames[ProgramSettings.Language * kUnitNamesCount + unit];
}

int AxisDecimals(int axis) {
    const int unit = AxisSettingsTable[axis].Dimension;
    // The number of decimals belongs to the axis's unit, not to the axis; an unknown unit falls
    // back to 4.
    return unit >= 0 && unit < kUnitCodeCount ? ControllerState.UnitDecimals[unit].load() : 4;
}

constexpr int kStandardPicture = 209;
constexpr int kUnidirectionalPicture = 210;
constexpr int kStandardSwappedPicture = 226;
constexpr int kUnidirectionalSwappedPicture = 227;

}  // namespace

CMeanderPage::CMeanderPage() : CPage(IDD_MEANDER_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

BOOL CMeanderPage::OnInitDialog() {
    CPage::OnInitDialog();
    SetStepIcons(*this, IDC_ME_STEP_BACK, IDC_ME_STEP);
    // First index: X and Y swapped or not; second index: standard or unidirectional. OnSwapXY
    // reads m_Pictures in the same order.
    const int pictures[2][2] = {{kStandardPicture, kUnidirectionalPicture},
                                {kStandardSwappedPicture, kUnidirectionalSwappedPicture}};
    // A bitmap that is already loaded is kept, since LoadBitmap must not be called on an object
    // that still owns a handle.
    for (int swapped = 0; swapped < 2; ++swapped)
        for (int i = 0; i < 2; ++i)
            if (!m_Pictures[swapped][i].GetSafeHandle()) m_Pictures[swapped][i].LoadBitmap(pictures[swapped][i]);
    OnSwapXY();
    ApplyLanguage();
    return TRUE;
}

void CMeanderPage::EnableControl(int id, bool enable) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
}

void CMeanderPage::ShowPositionPanel(int show) {
    if (m_pHost) m_pHost->ShowPositionPanel(show);
}

// Also reloads the controls from the record through UpdateControls, so input that was typed but
// not stored is replaced.
void CMeanderPage::ApplyLanguage() {
    if (!m_hWnd) return;
    for (int entry = 0; entry < static_cast<int>(std::size(kTextIds)); ++entry)
        SetDlgItemText(kTextIds[entry], MeanderText(entry).c_str());
    EnableZControls(1);
    UpdateControls();
}

// Fills the controls from the record, the reverse of StoreControls. OnSwapXY and
// UpdateStepModeControls come last because they read the check boxes and radio buttons set above
// them.
void CMeanderPage::UpdateControls() {
    if (!m_hWnd) return;
    MeanderSettingsRecord& s = MeanderSettings;
    CheckRadioButton(IDC_ME_STANDARD, IDC_ME_UNIDIRECTIONAL, s.Unidir ? IDC_ME_UNIDIRECTIONAL : IDC_ME_STANDARD);
    EnableControl(IDC_ME_POS_B, s.Unidir != 0);
    for (int id : {IDC_ME_START, IDC_ME_HALT, IDC_ME_CANCEL}) SetCheck(id, 0);
    SetDlgItemInt(IDC_ME_COUNT_X, s.CountX, TRUE);
    SetDlgItemInt(IDC_ME_COUNT_Y, s.CountY, TRUE);
    SetDlgItemInt(IDC_ME_COUNT_Z, s.CountZ, TRUE);
    SetDoubleText(GetDlgItem(IDC_ME_LEN_X), s.LenX, AxisDecimals(0), 0);
    SetDoubleText(GetDlgItem(IDC_ME_LEN_Y), s.LenY, AxisDecimals(1), 0);
    SetDoubleText(GetDlgItem(IDC_ME_LEN_Z), s.LenZ, AxisDecimals(2), 0);
    // Swapping is offered only while X and Y have the same unit.
    EnableControl(IDC_ME_SWAP_XY, AxisSettingsTable[0].Dimension == AxisSettingsTable[1].Dimension);
    SetDlgItemText(IDC_ME_LEN_X_UNIT, UnitLabel(0).c_str());
    // Position B is shown in the unit and with the decimals of X.
    SetDlgItemText(IDC_ME_POS_B_UNIT, UnitLabel(0).c_str());
    SetDlgItemText(IDC_ME_LEN_Y_UNIT, UnitLabel(1).c_str());
    SetDlgItemText(IDC_ME_LEN_Z_UNIT, UnitLabel(2).c_str());
    SetDoubleText(GetDlgItem(IDC_ME_POS_B), s.PosB, AxisDecimals(0), 0);
    SetDoubleText(GetDlgItem(IDC_RUN_PAUSE), s.Pause, 3, 0);
    CheckStepMode(*this, s.WaitForKey, s.AttachIO);
    SetCheck(IDC_ME_SWAP_XY, s.SwapXY);
    SetCheck(IDC_ME_ENABLE_JOYSTICK, s.EnaJoy);
    SetCheck(IDC_ME_DISPLAY_STATUS, s.UpdateStatusPos);
    SetCheck(IDC_ME_M_COMMAND, s.MCmd);
    // An endless loop includes the return to the start, so a record with only the loop set is
    // corrected before both boxes are filled from it.
    if (s.EndlessLoop) WriteShared(s.MoveBackToStartPos, 1);
    SetCheck(IDC_ME_RETURN_TO_START, s.MoveBackToStartPos);
    SetCheck(IDC_ME_ENDLESS_LOOP, s.EndlessLoop);
    EnableControl(IDC_ME_ENDLESS_LOOP, true);
    OnSwapXY();
    UpdateStepModeControls();
}

// Saves what may be saved at this moment: the live options in either case, the run settings only
// when Running() is false.
void CMeanderPage::StoreControls() {
    if (!m_hWnd) return;
    StoreLiveOptions();
    // A run reads the rest without a lock; its controls stay locked until it ends.
    if (!Running()) StoreRunSettings();
}

// These fields may change while a run is active, hence WriteShared for each of them.
void CMeanderPage::StoreLiveOptions() {
    MeanderSettingsRecord& s = MeanderSettings;
    WriteShared(s.PosB, ParseNumber(ControlText(IDC_ME_POS_B)));
    WriteShared(s.Pause, ParseNumber(ControlText(IDC_RUN_PAUSE)));
    WriteShared(s.UpdateStatusPos, static_cast<int>(Checked(IDC_ME_DISPLAY_STATUS)));
    WriteShared(s.MoveBackToStartPos, static_cast<int>(Checked(IDC_ME_RETURN_TO_START)));
    WriteShared(s.EndlessLoop, static_cast<int>(Checked(IDC_ME_ENDLESS_LOOP)));
    // Drops an earlier press of Step, so that it does not count for a later wait.
    WriteShared(s.StepRequest, 0);
}

// Plain writes without WriteShared, so no run may be reading the record. StoreControls checks this
// with Running(), and OnStartRun calls it before it posts the command.
void CMeanderPage::StoreRunSettings() {
    MeanderSettingsRecord& s = MeanderSettings;
    s.Unidir = Checked(IDC_ME_UNIDIRECTIONAL);
    s.CountX = ParseInteger(ControlText(IDC_ME_COUNT_X));
    s.CountY = ParseInteger(ControlText(IDC_ME_COUNT_Y));
    s.CountZ = ParseInteger(ControlText(IDC_ME_COUNT_Z));
    s.LenX = ParseNumber(ControlText(IDC_ME_LEN_X));
    s.LenY = ParseNumber(ControlText(IDC_ME_LEN_Y));
    s.LenZ = ParseNumber(ControlText(IDC_ME_LEN_Z));
    s.WaitForKey = StepModeChecked(*this);
    s.AttachIO = IoModeChecked(*this);
    s.SwapXY = Checked(IDC_ME_SWAP_XY);
    s.EnaJoy = Checked(IDC_ME_ENABLE_JOYSTICK);
    s.MCmd = Checked(IDC_ME_M_COMMAND);
}

// Cuts the text after maxLength characters; the change handlers pass 31.
std::string CMeanderPage::ControlText(int id, std::size_t maxLength) const {
    CString text;
    GetDlgItemText(id, text);
    return std::string(static_cast<const char*>(text)).substr(0, maxLength);
}

// The argument is a wish: with fewer than three axes the Z controls stay disabled even for 1.
void CMeanderPage::EnableZControls(int enable) {
    int value = ControllerState.AxisCount >= 3 ? enable : 0;
    // The loop without the return to the start also disables them.
    if (ReadShared(MeanderSettings.EndlessLoop) && !ReadShared(MeanderSettings.MoveBackToStartPos)) value = 0;
    for (int id : {IDC_ME_COUNT_Z, IDC_ME_LEN_Z, IDC_ME_COUNT_Z_LABEL, IDC_ME_LEN_Z_LABEL, IDC_ME_LEN_Z_UNIT})
        EnableControl(id, value != 0);
}

// Locks the grid inputs for a run and releases them after it. EnableZControls comes after the line
// for IDC_ME_COUNT_Z and so has the last word on that field.
void CMeanderPage::EnableMeanderInputs(int enable) {
    for (int id : {IDC_ME_COUNT_X, IDC_ME_COUNT_Y, IDC_ME_LEN_X, IDC_ME_LEN_Y}) EnableControl(id, enable != 0);
    EnableControl(IDC_ME_COUNT_Z, enable && ControllerState.AxisCount > 2);
    EnableZControls(enable);
    // Releasing the inputs does not by itself enable Position B, which also needs the
    // unidirectional mode.
    EnableControl(IDC_ME_POS_B, enable && Checked(IDC_ME_UNIDIRECTIONAL));
}

void CMeanderPage::UpdateStepModeControls() {
    UpdateIoOptionsButton(*this);
    // The pause time can be edited only in pause mode.
    EnableControl(IDC_RUN_PAUSE, IsDlgButtonChecked(IDC_RUN_PAUSE_MODE) == BST_CHECKED);
}

void CMeanderPage::OnMeanderModeChanged() { EnableControl(IDC_ME_POS_B, Checked(IDC_ME_UNIDIRECTIONAL)); }

void CMeanderPage::OnStepModeChanged() { UpdateStepModeControls(); }

void CMeanderPage::OnPauseChange() {
    const std::string value = ControlText(IDC_RUN_PAUSE, 31);
    // An empty field, as between deleting and retyping a value, leaves the last pause in force
    // instead of storing a number for it.
    if (!value.empty()) WriteShared(MeanderSettings.Pause, ParseNumber(value));
}

void CMeanderPage::OnPosBChange() {
    const std::string value = ControlText(IDC_ME_POS_B, 31);
    // As with the pause, an empty field keeps the last value.
    if (!value.empty()) WriteShared(MeanderSettings.PosB, ParseNumber(value));
}

void CMeanderPage::OnIoOptions() {
    // The button keeps a check state, so a click that releases it opens nothing.
    if (!Checked(IDC_RUN_IO_OPTIONS)) return;
    // The record is brought up to date with the controls before the dialog opens.
    StoreControls();
    OpenIoOptions(*this, 0);
    // Releases the button once OpenIoOptions has returned; without this the next click would only
    // uncheck it.
    SetCheck(IDC_RUN_IO_OPTIONS, 0);
}

void CMeanderPage::OnSwapXY() {
    const bool swapped = Checked(IDC_ME_SWAP_XY);
    const int ids[2] = {IDC_ME_STANDARD_PICTURE, IDC_ME_UNIDIRECTIONAL_PICTURE};
    for (int i = 0; i < 2; ++i) {
        CBitmap& picture = m_Pictures[swapped ? 1 : 0][i];
        // The static control only borrows the handle. m_Pictures keeps ownership, so the previous
        // image that the message returns is not deleted, and the bitmaps must outlive their
        // display.
        SendDlgItemMessage(ids[i], STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.GetSafeHandle()));
    }
}

void CMeanderPage::OnDisplayStatus() {
    WriteShared(MeanderSettings.UpdateStatusPos, static_cast<int>(Checked(IDC_ME_DISPLAY_STATUS)));
    // The panel appears only when both boxes are checked; outside a run the click changes just the
    // stored option.
    ShowPositionPanel(Checked(IDC_ME_START) && Checked(IDC_ME_DISPLAY_STATUS) ? 1 : 0);
}

void CMeanderPage::OnReturnToStart() {
    const int checked = Checked(IDC_ME_RETURN_TO_START);
    WriteShared(MeanderSettings.MoveBackToStartPos, checked);
    // The loop cannot go on without the return, so clearing the return clears the loop in the
    // record and on the page.
    if (!checked) {
        WriteShared(MeanderSettings.EndlessLoop, 0);
        SetCheck(IDC_ME_ENDLESS_LOOP, 0);
    }
    EnableZControls(1);
}

void CMeanderPage::OnEndlessLoop() {
    const int checked = Checked(IDC_ME_ENDLESS_LOOP);
    WriteShared(MeanderSettings.EndlessLoop, checked);
    // The counterpart of OnReturnToStart: checking the loop forces the return on. Unchecking it
    // leaves the return as it is.
    if (checked) {
        WriteShared(MeanderSettings.MoveBackToStartPos, 1);
        SetCheck(IDC_ME_RETURN_TO_START, 1);
    }
}

// Handles both states of the Start button: pressed locks the page and starts the run, released
// restores the controls. EndRun uses the second path by clearing the check first.
void CMeanderPage::OnStartRun() {
    WakeWorkerRun();
    if (Checked(IDC_ME_START)) {
        EnableControl(IDC_ME_HALT, true);
        EnableControl(IDC_ME_CANCEL, true);
        EnableMeanderInputs(0);
        // Both stores must come before PostCommand, because the worker may begin to read the
        // record as soon as the command is posted.
        StoreLiveOptions();
        StoreRunSettings();
        ShowPositionPanel(MeanderSettings.UpdateStatusPos);
        // Step is of use only when the run waits for a key between moves.
        EnableControl(IDC_ME_STEP, MeanderSettings.WaitForKey != 0);
        EnableStepModeRadios(*this, 0);
        // The dialog rewrites the record the run reads: not while it runs.
        EnableControl(IDC_RUN_IO_OPTIONS, false);
        if (CFenloThread* worker = WorkerThread.load()) worker->PostCommand(TM_RUN_MEANDER);
        return;
    }
    // Restores the step mode radios before UpdateStepModeControls, which sets the I/O options
    // button and the pause field by the mode selected.
    EnableStepModeRadios(*this, 1);
    UpdateStepModeControls();
    EnableMeanderInputs(1);
    for (int id : {IDC_ME_HALT, IDC_ME_CANCEL}) {
        EnableControl(id, false);
        SetCheck(id, 0);
    }
    ShowPositionPanel(0);
    EnableControl(IDC_ME_STEP, false);
}

// Setting a check by code sends no click message, so OnStartRun is called directly. It finds Start
// unchecked and takes the releasing path.
void CMeanderPage::EndRun() {
    SetCheck(IDC_ME_START, 0);
    OnStartRun();
    EnableStepModeRadios(*this, 1);
}

// The worker's side of the ending: the handler runs in the window's thread, where the controls may
// be changed.
LRESULT CMeanderPage::OnEndRunMessage(WPARAM, LPARAM) {
    EndRun();
    return 0;
}

void CMeanderPage::OnCancelRun() {
    // Ignores the click that releases the button. Code that calls this directly must check Cancel
    // first, as OnPageHidden does.
    if (!Checked(IDC_ME_CANCEL)) return;
    // Without a link the axes get no stop, but the page is still released below.
    if (CControllerLink* link = Link.load()) {
        // The run ends whatever the controller answers.
        static_cast<void>(link->SetAbortFlag());
        static_cast<void>(link->StopAxes());
    }
    // Also unchecks Cancel, so the button is ready for the next run.
    EndRun();
    if (CFenloThread* worker = WorkerThread.load()) worker->PostCommand(TM_POLL_POSITIONS);
}

// Only marks Cancel and returns true if Start is pressed. As the check sends no click, OnCancelRun
// does not run here, and the axes get no stop from this call.
bool CMeanderPage::RequestRunCancel() {
    if (!m_hWnd || !Checked(IDC_ME_START)) return false;
    SetCheck(IDC_ME_CANCEL, 1);
    return true;
}

void CMeanderPage::OnStep() {
    // The request is written before the wake-up, so that a woken run already finds it.
    WriteShared(MeanderSettings.StepRequest, 1);
    WakeWorkerRun();
}

// Nothing is stored here: the halt state is the check of the button itself.
void CMeanderPage::OnHalt() { WakeWorkerRun(); }

void CMeanderPage::OnPageShown() {
    ApplyLanguage();
    ShowPositionPanel(0);
}

void CMeanderPage::OnPageHidden() {
    // Stored before cancelling, while Running() still holds, so during a run only the live options
    // are saved.
    StoreControls();
    if (ControllerState.Connected && Running()) {
        // OnCancelRun returns at once unless Cancel is checked.
        SetCheck(IDC_ME_CANCEL, 1);
        OnCancelRun();
    }
}

// Either sign is enough. The Start check covers the time between posting the command and the
// worker taking it up; CurrentCommand covers a worker that is still finishing after EndRun has
// released Start.
bool CMeanderPage::Running() const {
    CFenloThread* worker = WorkerThread.load();
    const bool running = worker && worker->CurrentCommand == static_cast<int>(TM_RUN_MEANDER);
    return running || Checked(IDC_ME_START);
}
