#pragma once
// CCalLearnDlg: the Cal Learn dialog (template 286), a service tool for one axis
// at a time. It starts a calibration, a calibrate-learn run or a range measurement
// of the chosen axis on the worker; the Manual Move page writes the results into
// it (OnCalibrateDone, OnRangeMeasureDone) while it is open. It reads, clears,
// edits and saves the learnt CAL offset in the controller; each of these tells its
// result on its own box ("OK" / "ERROR") for a moment.
//
// One object for the whole run (CalLearnDialog), run modally by the page. The
// page's EndCalRm puts the run boxes back to idle through RunsEnded.

#include "velquin/page/PageDialog.h"

#include <atomic>
#include <map>
#include <string>

class CCalLearnDlg : public CPageDialog {
public:
    CCalLearnDlg();

    // Runs the dialog modally over the page; returns when it is closed.
    void Run(CPageHost* host, CWnd* page);
    // The axis of the checked radio, 0 (X) .. 3 (A).
    [[nodiscard]] int SelectedAxis() const { return m_SelectedAxis; }
    // CAL, Cal Learn and RM unchecked and enabled; nothing while the dialog is
    // closed. Any thread.
    static void RunsEnded();

protected:
    BOOL OnInitDialog() override;
    void OnAxisRadio(UINT id);
    void OnCalButton();
    void OnCalLearnButton();
    void OnRmButton();
    void OnReadCalLearn();
    void OnSaveCalLearn();
    void OnClearCalLearn();
    void OnLearnEdited();
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    enum class RunKind { Calibrate, CalLearn, RangeMeasure };
    void StartRun(int boxId, RunKind kind);
    // The box shows the result word for its time, then its text again, unchecked
    // and enabled.
    void ShowResult(int boxId, bool ok, UINT okMs, const char* text);
    void Idle(int boxId);
    // The number of a controller reply to "?callrnpos" shown in the edit.
    bool ReadLearnedPosition(int timeoutMs);
    bool Checked(int id) { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void EnableItem(int id, bool enable);

    int m_SelectedAxis = 0;
    CPageHost* m_Host = nullptr;
    std::map<UINT_PTR, std::string> m_ResultTexts;  // by box id: the text after the result
    static std::atomic<HWND> s_Window;              // the open dialog's window, for the worker
};

extern CCalLearnDlg CalLearnDialog;
// 1 while the dialog's window exists; the page writes results only then.
extern std::atomic<int> CalLearnOpen;
// 1 when the learnt position's edit changed since the program last filled it.
extern std::atomic<int> CalLearnEdited;
