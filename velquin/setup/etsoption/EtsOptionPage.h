#pragma once
// CEtsOptionPage: the ETS option page: an ETS slot's option data.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CEtsOptionPage : public CPage {
public:
    CEtsOptionPage();

    // The page's texts and the values of ETS slot SelectedEts.
    void ApplyLanguage(int withTitle);
    // Every ETS slot in turn, then the selected one.
    void ApplyLanguage() override;

protected:
    void OnPageShown() override;
};

extern CEtsOptionPage EtsOptionPage;
