#pragma once
// CMeanderPage: the Meander page: meander scans.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CMeanderPage : public CPage {
public:
    CMeanderPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage();
    // The controls' values into the settings records.
    void StoreControls();

protected:
    void OnCancel() override {}  // Esc does not end the page
    void OnPageShown() override;
    void OnPageHidden() override;
};

extern CMeanderPage MeanderPage;
