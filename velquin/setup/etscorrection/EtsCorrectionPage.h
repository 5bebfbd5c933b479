#pragma once
// CEtsCorrectionPage: the ETS correction page: an ETS slot's correction tables.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CEtsCorrectionPage : public CPage {
public:
    CEtsCorrectionPage();

    // The page's texts and the values of ETS slot SelectedEts.
    void ApplyLanguage(int withTitle);
    // ApplyLanguage(0).
    void ApplyLanguage() override;
    // The controls' values into the settings records.
    void StoreControls() override;

protected:
    void OnPageShown() override;
};

extern CEtsCorrectionPage EtsCorrectionPage;
