#pragma once
// CIo1SetupPage: the I/O1 Port Setup page (tree slot 24): the I/O1 card's six
// input blocks wired pull-up or pull-down, with a picture each, the 24 input
// inversions and the 8 output presets. The boxes carry the user's names of the
// inputs and outputs; without the card they are disabled.

#include "velquin/setup/shared/IoCardSetupPage.h"
#include "velquin/page/PageObject.h"

class CIo1SetupPage : public CIoCardSetupPage {
public:
    CIo1SetupPage();

protected:
    BOOL OnInitDialog() override;
    void ShowNames() override;
    // Each block's picture shows its radios.
    void OnRadiosShown() override;

private:
    CBitmap m_PullUpBitmap;
    CBitmap m_PullDownBitmap;
};

inline constinit PageObject<CIo1SetupPage> Io1SetupPageObject;
inline constinit CIo1SetupPage& Io1SetupPage = Io1SetupPageObject.Get();
