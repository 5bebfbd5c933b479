#pragma once
// CMeanderPage: the Meander page (template 153, tree slot 3). The user sets up a
// scan of a grid of positions, line by line in X and Y (and in layers in Z with
// three or more axes), in the "Standard" (back and forth) or "Unidirectional"
// pattern, and starts, halts, steps and cancels it. The worker thread does the
// scan (MeanderRun.cpp) and sends UM_END_RUN when it ends.
//
// The settings live in MeanderSettings ([DLG\4]). While a run goes on the page
// writes only Pause, PosB, StepRequest, UpdateStatusPos, MoveBackToStartPos and
// EndlessLoop, through SharedField; the rest changes only in StoreControls,
// and only while no run is active. The page keeps "Endless Loop" implying
// "Return to start position".

#include <string>

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

class CMeanderPage : public CPage {
public:
    CMeanderPage();

    // The texts in the current language, the Z controls, then UpdateControls.
    void ApplyLanguage() override;
    // The settings into the controls.
    void UpdateControls();
    // The controls into the settings; StepRequest cleared. While a run goes on, only
    // the options it reads through SharedField.
    void StoreControls() override;
    // Back to idle: Start unchecked and its idle branch, step-mode radios enabled.
    void EndRun();
    // STOP's part: a run that the Start box shows going is asked to end (its Cancel
    // box checked, which the run watches). Whether one was going.
    bool RequestRunCancel();

protected:
    BOOL OnInitDialog() override;
    void OnPageShown() override;
    void OnPageHidden() override;

    void OnMeanderModeChanged();
    void OnStepModeChanged();
    void OnPauseChange();
    void OnPosBChange();
    void OnIoOptions();
    void OnSwapXY();
    void OnDisplayStatus();
    void OnReturnToStart();
    void OnEndlessLoop();
    void OnStartRun();
    void OnCancelRun();
    void OnStep();
    void OnHalt();
    LRESULT OnEndRunMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void EnableZControls(int enable);
    void EnableMeanderInputs(int enable);
    void UpdateStepModeControls();
    void EnableControl(int id, bool enable);
    [[nodiscard]] bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    // Start is checked, or the worker still runs the scan after a cancel.
    [[nodiscard]] bool Running() const;
    void StoreLiveOptions();
    void StoreRunSettings();
    [[nodiscard]] std::string ControlText(int id, std::size_t maxLength = 127) const;
    void SetCheck(int id, int checked) { CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }
    void ShowPositionPanel(int show);

    // The path pictures by [swapped][Standard, Unidirectional]: 209, 210 / 226, 227.
    CBitmap m_Pictures[2][2];
};

inline constinit PageObject<CMeanderPage> MeanderPageObject;
inline constinit CMeanderPage& MeanderPage = MeanderPageObject.Get();
