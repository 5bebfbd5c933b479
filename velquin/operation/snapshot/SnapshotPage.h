#pragma once
// CSnapshotPage: the Snapshot page: the snapshot input.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/page/Page.h"

class CSnapshotPage : public CPage {
public:
    CSnapshotPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;
    // The controls' values into the settings records.
    void StoreControls() override;
};

extern CSnapshotPage SnapshotPage;
