#pragma once
// CMoveScopePage: the Scope page: the move scope.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/operation/movescope/StepSamples.h"
#include "velquin/page/Page.h"

class CMoveScopePage : public CPage {
public:
    CMoveScopePage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;
    // The controls' values into the settings records.
    void StoreControls() override;

    // The step measurement's samples: the worker adds them, the page draws them. The
    // page clears them before it posts TM_STEP_MEASURE.
    StepSamples Samples;

protected:
    // The framework's colours alone.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) { return CDialog::OnCtlColor(dc, wnd, ctlColor); }
    DECLARE_MESSAGE_MAP()
};

extern CMoveScopePage MoveScopePage;
