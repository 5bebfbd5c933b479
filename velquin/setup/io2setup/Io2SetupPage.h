#pragma once
// CIo2SetupPage: the Multi I/O Port Setup page (tree slot 25): the multi-I/O
// card's 12 inputs, each pull-up or pull-down and inverted or not, and its 8
// output presets. The rows show the user's names of the inputs, the preset boxes
// those of the outputs. Enter does nothing here either.

#include "velquin/setup/shared/IoCardSetupPage.h"
#include "velquin/page/PageObject.h"

class CIo2SetupPage : public CIoCardSetupPage {
public:
    CIo2SetupPage();

protected:
    void ShowNames() override;
};

inline constinit PageObject<CIo2SetupPage> Io2SetupPageObject;
inline constinit CIo2SetupPage& Io2SetupPage = Io2SetupPageObject.Get();
