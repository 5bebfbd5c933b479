#pragma once
// CFirmwareUpdatePage: the Firmware Update page: new firmware into the controller.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CFirmwareUpdatePage : public CPage {
public:
    CFirmwareUpdatePage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage();

protected:
    void OnCancel() override {}  // Esc does not end the page
    // No page keys here: the framework's dialog keys only.
    BOOL PreTranslateMessage(MSG* msg) override { return CDialog::PreTranslateMessage(msg); }
    void OnPageShown() override;
};

extern CFirmwareUpdatePage FirmwareUpdatePage;
