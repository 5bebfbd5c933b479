#pragma once
// CFirmwareUpdatePage: the Firmware Update page: new firmware into the controller.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CFirmwareUpdatePage : public CPage {
public:
    CFirmwareUpdatePage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;
    // Clears the download status.
    void OnConnectionChange() override;

protected:
    // No page keys here: the framework's dialog keys only.
    BOOL PreTranslateMessage(MSG* msg) override { return CDialog::PreTranslateMessage(msg); }
    // The worker's UM_LOCK_FIRMWARE_PAGE: a download disables (1) or enables (0) the
    // page's controls and the page tree.
    LRESULT OnLockPage(WPARAM lock, LPARAM);

    DECLARE_MESSAGE_MAP()
};

extern CFirmwareUpdatePage FirmwareUpdatePage;
