#pragma once
// CIo2SetupPage: the Multi I/O Port Setup page: the multi-I/O card.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CIo2SetupPage : public CPage {
public:
    CIo2SetupPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;
    // The controls' values into the settings records.
    void StoreControls() override;
};

extern CIo2SetupPage Io2SetupPage;
