#pragma once
// CEtsPage: the ETS page: an ETS slot's stage data.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CEtsPage : public CPage {
public:
    CEtsPage();

    // The page's texts and the values of ETS slot SelectedEts.
    void ApplyLanguage(int withTitle);
    // Every ETS slot in turn, then the selected one.
    void ApplyLanguage() override;

    int m_CurrentAxis = 0;  // 0..3, which of the slot's four stage records the page shows

protected:
    void OnPageShown() override;
};

extern CEtsPage EtsPage;
