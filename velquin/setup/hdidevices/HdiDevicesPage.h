#pragma once
// CHdiDevicesPage: the HDI devices page: the hand-input device's signals.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CHdiDevicesPage : public CPage {
public:
    CHdiDevicesPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;
};

extern CHdiDevicesPage HdiDevicesPage;
