#pragma once
// What the meander run and the position list run share on the worker thread:
// the step gate before each move (Halt, the step button, an HDI key or AUX
// input), the pause between moves and the actions after each move.
//
// The run reads its page's Start, Halt and Cancel boxes by sent messages, so the
// UI thread must keep pumping while a run goes on (it does). The page changes a
// few settings while the run reads them (Pause, StepRequest and, on the Meander
// page, PosB, UpdateStatusPos, MoveBackToStartPos, EndlessLoop): both sides
// reach those through SharedField.
//
// Waits never spin: they wait for the worker's run wake (CFenloThread::WakeRun),
// which the page gives when the user changes its boxes or asks for a step, and
// STOP and the program's end give; only the awaited input is read every
// millisecond. Time-outs run on the clock layer, so tests move virtual time.

#include <string>

#include "velquin/controller/ControllerLink.h"
#include "win32/Windows.h"

class CFenloThread;

// A run's end to its page, which then takes its idle state on the UI thread: the
// page's EndRun. No arguments. The meander sends it; the position list posts it,
// after its passes' counts.
inline constexpr UINT UM_END_RUN = WM_USER + 0x100;

// The page's part: after the user changed Start, Halt or Cancel or asked for a
// step, the run's wait looks again.
void WakeWorkerRun();

// The page a run belongs to: its window and its three push-like boxes.
struct RunPage {
    HWND window;
    int startId;
    int haltId;
    int cancelId;
};

// The step and I/O fields of the page's settings record; the run reads them at
// each use, because the page may change them meanwhile.
struct RunOptions {
    const int& WaitForKey;
    const int& AttachIO;
    int& StepRequest;  // the step button's request; the gate clears it
    const double& Pause;
    const int& OptionInput;   // 2 HDI key, 3 AUX input; others wait for nothing
    const int& OptionOutput;  // 1 trigger pulse after each move
    const int& IoInPol;       // AUX input: 0 active low
    const int& Edge;          // the inactive level must be read first
    const int& HdiKey;        // 1..4
    const int& AuxIoIn;       // 1 "V/R In", 2 "SnapShot2"

    template <class Settings>
    static RunOptions Of(Settings& s) {
        return {s.WaitForKey,   s.AttachIO, s.StepRequest, s.Pause,  s.OptionInput,
                s.OptionOutput, s.IoInPol,  s.Edge,        s.HdiKey, s.AuxIoIn};
    }
};

class RunStepper {
public:
    RunStepper(CFenloThread& worker, CControllerLink& link, RunPage page, RunOptions options);

    // The gate before a move: true to make it, false to end the run (exit
    // request, page gone, Start unchecked, Cancel checked, or a failed or
    // unexpected input reply, a STOP since the run was asked for). Holds while
    // Halt is checked, and waits for the step button or the input, until one of
    // those ends the run: STOP checks Cancel, so it ends a held or waiting run at
    // once. The run's moves carry the stop mark of its start (the worker holds
    // it), so a STOP after the gate still drops the move.
    [[nodiscard]] bool WaitForStep();

    // Waits the seconds; ends early on the exit request, a lost link, the abort
    // request, Start unchecked or Cancel checked. Halt does not end it.
    void RunPause(double seconds);

    // After a move: the trigger pulse in I/O mode, the position and status
    // polls when showPositions, and the pause in pause mode.
    void AfterMove(bool showPositions);
    // The trigger pulse and the polls only.
    void SignalAndShow(bool showPositions);
    // The status and position polls.
    void ShowPositions();
    // In pause mode (neither step nor I/O mode): the pause.
    void PauseIfPauseMode();

    [[nodiscard]] bool StartChecked() const { return Checked(m_page.startId); }
    [[nodiscard]] bool CancelChecked() const { return Checked(m_page.cancelId); }
    // Whether the run may go on at all: no exit request, a link and the page.
    [[nodiscard]] bool Alive() const;

    // Before a move the step gate does not guard (the unidirectional mode's move from
    // Position B, the moves after a pass): false when STOP, Cancel or the end of
    // Start came meanwhile, so that nothing moves after them.
    [[nodiscard]] bool MayMove();

    // A scan move's result: true when the move was made. A run never goes on past a
    // move that failed (refused, timed out, no answer): nothing after it is sent,
    // no trigger for a place never reached, and the axes are stopped. place names
    // it for the user ("Line 3", "Row 3").
    [[nodiscard]] bool Moved(int result, const std::string& place);
    // After the run's end: the box naming where it stopped, caption from the page,
    // unless the user ended it (STOP, Cancel, Close) or no move failed.
    void ReportFailedMove(const char* caption) const;

private:
    [[nodiscard]] bool Checked(int id) const;
    // Whether the run ends at its gate: the exit request, no link or page, Start
    // unchecked or Cancel checked.
    [[nodiscard]] bool Ends() const;
    // One poll of the awaited input: 1 active, 0 inactive, -1 ends the run.
    int PollInput(const char* command, char activeLevel);
    bool WaitForInput();
    bool WaitForStepRequest();

    CFenloThread& m_worker;
    CControllerLink& m_link;
    RunPage m_page;
    RunOptions m_options;
    int m_failedResult = 0;     // the first failed move's result; 0 while none failed
    std::string m_failedPlace;  // where it was
    bool m_stoppedByUser = false;
};
