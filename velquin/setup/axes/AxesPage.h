#pragma once
// CAxesPage: the Axes page: one axis' set-up.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CAxesPage : public CPage {
public:
    CAxesPage();

    // The page's texts and the values of axis m_CurrentAxis.
    void ApplyLanguage(int withTitle);
    // Every axis in turn, then the selected one.
    void ApplyLanguage() override;
    // The controls' values into the settings records.
    void StoreControls() override;

    int m_CurrentAxis = 0;  // 0..3, the axis whose record the page shows and stores

protected:
    void OnPageShown() override;
};

extern CAxesPage AxesPage;
