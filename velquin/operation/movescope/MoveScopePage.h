#pragma once
// CMoveScopePage: the Scope page: the move scope.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CMoveScopePage : public CPage {
public:
    CMoveScopePage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage();
    // The controls' values into the settings records.
    void StoreControls();

protected:
    // The framework's colours alone.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) { return CDialog::OnCtlColor(dc, wnd, ctlColor); }
    DECLARE_MESSAGE_MAP()
    void OnPageShown() override;
    void OnPageHidden() override;
};

extern CMoveScopePage MoveScopePage;
