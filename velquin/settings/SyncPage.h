#pragma once
// CSyncPage: the Load/Save/Transmit page: settings between controller, program and files.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/core/Page.h"

class CSyncPage : public CPage {
public:
    CSyncPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage();

protected:
    void OnPageShown() override;
};

extern CSyncPage SyncPage;
