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
    // The controls' values into the settings records.
    void StoreControls();

protected:
    void OnOK() override { CDialog::OnOK(); }
    void OnCancel() override {}  // Esc does not end the page
    void OnPageShown() override;
    void OnPageHidden() override;
};

extern CEtsCorrectionPage EtsCorrectionPage;
