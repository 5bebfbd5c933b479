#pragma once
// CIo1SetupPage: the I/O1 Port Setup page: the I/O1 card.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CIo1SetupPage : public CPage {
public:
    CIo1SetupPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;
    // The controls' values into the settings records.
    void StoreControls() override;
};

extern CIo1SetupPage Io1SetupPage;
