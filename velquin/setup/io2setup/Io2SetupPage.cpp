/*
 * Hands the shared card page the multi-I/O card's control tables and settings, and fills in the
 * names of its inputs and outputs.
 */
#include "velquin/setup/io2setup/Io2SetupPage.h"

#include "velquin/settings/IoSettings.h"
#include "velquin/setup/io2setup/Io2SetupPageIds.h"
#include "velquin/setup/shared/SetupFields.h"

CIo2SetupPage::CIo2SetupPage()
    : CIoCardSetupPage(IDD_IO2_SETUP_PAGE, {kIo2Radios, kIo2InvertBoxes, kIo2PresetBoxes},
                       {&IoCardSettings.IoCard2Typ, &IoCardSettings.IoCard2InPol, &IoCardSettings.IoCard2OutPreset}) {}

void CIo2SetupPage::ShowNames() {
    const bool editable = !IoCardEditingLocked();
    for (int r = 0; r < kIo2Inputs; ++r) {
        SetDlgItemText(kIo2NameTexts[r], IoLabel(IoNames.Ein[r], r).c_str());
        // An input's name has its own text control beside the "INVERT" box, so this greys the name
        // and not the box.
        EnableItem(*this, kIo2NameTexts[r], editable);
    }
    for (int j = 0; j < kIo2Outputs; ++j) {
        SetDlgItemText(kIo2PresetBoxes[j], IoLabel(IoNames.Eout[j], j).c_str());
        EnableItem(*this, kIo2PresetBoxes[j], editable);
    }
}
