#pragma once
// CClosedLoopPage: the Closed Loop page: encoder set-up.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CClosedLoopPage : public CPage {
public:
    CClosedLoopPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;
    // The controls' values into the settings records.
    void StoreControls() override;
};

extern CClosedLoopPage ClosedLoopPage;
