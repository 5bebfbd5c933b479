#pragma once
// CInfoPage: the Info page: program, library and controller versions, the
// controller's identification, supplies and limit switches. The worker writes the
// controller fields (InfoPageIds.h) while the page is shown (PollingMode 2).
// So far: the labels, the program line, the disconnected state and the switch
// markers of absent axes; the hardware-code decoding and the switch-state message
// come with the page's own work.

#include "velquin/page/Page.h"

class CInfoPage : public CPage {
public:
    CInfoPage();

    // The labels in the current language, the program and library lines, "---" in
    // the controller fields while not connected, and the absent axes' markers.
    void ApplyLanguage() override;
    void OnConnectionChange() override;

protected:
    BOOL OnInitDialog() override;
    void OnPageShown() override;

private:
    void SetMarker(int id, CBitmap& bitmap);

    CBitmap m_SwitchUnused;  // 183: switch not used or axis absent
};

extern CInfoPage InfoPage;
