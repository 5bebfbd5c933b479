#pragma once
// CFunctionKeysPage: the PC Function Keys page: the action of F2 to F12.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CFunctionKeysPage : public CPage {
public:
    CFunctionKeysPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;
    // The controls' values into the settings records.
    void StoreControls() override;
};

extern CFunctionKeysPage FunctionKeysPage;
