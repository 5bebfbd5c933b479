#pragma once
// CIo1Page: the I/O 1 page: digital and analog inputs and outputs.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CIo1Page : public CPage {
public:
    CIo1Page();
    // Its timers end.
    void StopActivity() override;

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;
    // The controls' values into the settings records.
    void StoreControls() override;
};

extern CIo1Page Io1Page;
