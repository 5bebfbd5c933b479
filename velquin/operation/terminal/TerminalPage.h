#pragma once
// CTerminalPage: the Command Terminal page: the controller's text commands.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CTerminalPage : public CPage {
public:
    CTerminalPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage();

protected:
    void OnCancel() override {}  // Esc does not end the page
    void OnPageShown() override;
};

extern CTerminalPage TerminalPage;
