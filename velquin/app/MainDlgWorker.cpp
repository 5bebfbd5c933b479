// CMainDlg: the worker thread's start and end, the poll timer, and the handlers of
// the worker's state reports.
#include "velquin/app/MainDlg.h"

#include "velquin/app/PageObjects.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/controller/PollSchedule.h"
#include "velquin/controller/StatusWords.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"

#include <atomic>

// Runs the worker thread for the main window and displays what it reports. StartWorkerThread
// prepares the thread while it is suspended and publishes it in WorkerThread, which the other
// methods test for null before use. On each poll tick OnTimer posts a round of commands to an idle
// worker, and the state handlers turn the packed values that come back into status images. The
// joystick box goes the other way, from a click to a command for the worker.
void CMainDlg::StartWorkerThread() {
    CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CFenloThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    auto* worker = dynamic_cast<CFenloThread*>(thread);
    // Also reached when the thread could not be created, since the cast of a null pointer is null.
    // WorkerThread then stays unset.
    if (!worker) return;
    // Kept until OnDestroy has seen the thread end, so that nothing that still
    // holds WorkerThread can reach a deleted object.
    worker->m_bAutoDelete = FALSE;
    worker->ShowEncoderPositions = [] { return ProgramSettings.ShowEncPos.load(); };
    worker->AxisUnit = [](int axis) { return AxisSettingsTable[axis].Dimension.load(); };
    worker->PageCommands = kWorkerCommandTable;
    m_Worker.reset(worker);
    // A plain pointer for other code to look up; m_Worker holds the ownership.
    WorkerThread = worker;
    // Resumed last, so that the callbacks, the command table and the cleared auto-delete flag are
    // in place before the thread runs its first code.
    worker->ResumeThread();
}

void CMainDlg::RequestWorkerExit() {
    if (CFenloThread* worker = WorkerThread.load()) worker->RequestExit();
}

void CMainDlg::OnTimer(UINT_PTR id) {
    CFenloThread* worker = WorkerThread.load();
    const int mode = ControllerState.PollingMode;
    // A tick that finds the program busy, offline or the worker still working is dropped, not made
    // up for later, so poll rounds do not pile up.
    if (mode != 0 && !ControllerState.Busy && ControllerState.Connected == 1 && worker && worker->Idle && Link.load()) {
        // The mask keeps the lowest two bits, so the phase runs 0, 1, 2, 3 and starts again: a
        // counter of 5 gives phase 1.
        const int phase = ControllerState.PollPhase.fetch_add(1) & 3;
        if (id == kPollTimerId)
            for (const PollCommand& command : PollRound(mode, phase)) worker->PostCommand(command.code, command.wParam);
    }
    CDialog::OnTimer(id);
}

LRESULT CMainDlg::OnAxisState(WPARAM wParam, LPARAM lParam) {
    for (int axis = 0; axis < kAxisCount; ++axis) {
        // One message carries all axes: wParam holds their states and lParam their limit switches,
        // and the helpers pick out the part for the given axis.
        SetStatusImage(m_AxisState[axis], AxisStateBitmap(static_cast<int>(wParam), axis));
        SetStatusImage(m_LimitBar[axis], LimitBarBitmap(static_cast<int>(lParam), axis));
    }
    return 0;
}

LRESULT CMainDlg::OnEncoderState(WPARAM wParam, LPARAM) {
    for (int axis = 0; axis < kAxisCount; ++axis)
        SetStatusImage(m_EncoderMarker[axis], EncoderMarkerBitmap(static_cast<int>(wParam), axis));
    return 0;
}

LRESULT CMainDlg::OnJoystickState(WPARAM on, LPARAM) {
    ShowJoystickState(static_cast<int>(on));
    return 0;
}

void CMainDlg::OnJoystickBox() {
    const int on = m_Joystick.GetCheck() == BST_CHECKED ? 1 : 0;
    if (CFenloThread* worker = WorkerThread.load()) worker->PostCommand(TM_SET_JOYSTICK, on, 0);
    // Shown at once, without waiting for the worker to carry out the command. If there is no
    // worker, only the display changes.
    ShowJoystickState(on);
}
