#pragma once
// CEncoderScopePage: the encoder signal page.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CEncoderScopePage : public CPage {
public:
    CEncoderScopePage();
    // Its timer ends.
    void StopActivity() override;

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;
    // The controls' values into the settings records.
    void StoreControls() override;
};

extern CEncoderScopePage EncoderScopePage;
