#pragma once
// CSnapshotPage: the Snapshot page (template 312). It shows and edits the
// snapshot settings (mode, input polarity and filter, the pre-home and home
// position of each axis), reads, writes and stores them in the controller, switches
// the snapshot function on and off, forces the events F1..F4 and reads and sets
// the snapshot counter. It keeps no settings of its own: StoreControls on hide,
// ApplyLanguage on show.

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

class CSnapshotPage : public CPage {
public:
    CSnapshotPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;
    // The controls' values into SnapshotSettings.
    void StoreControls() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnPageShown() override;

    // The mode's pre-home and home edits enabled for the axes the controller has.
    void UpdateHomeEnables();
    void OnRead();
    void OnWrite();
    void OnStore();
    void OnReadCount();
    void OnSetCount();
    void OnEnable();
    void OnForceEvent(UINT id);
    void OnTimer(UINT_PTR id);
    void DoNothing() {}

    DECLARE_MESSAGE_MAP()

private:
    // "?snsc": the counter taken only from a reply of exactly one number; shown
    // either way.
    void ReadCount();
    // Write and Store.
    void SendSettings(int save, int buttonId);

    CComboBox m_Mode;
};

inline constinit PageObject<CSnapshotPage> SnapshotPageObject;
inline constinit CSnapshotPage& SnapshotPage = SnapshotPageObject.Get();
