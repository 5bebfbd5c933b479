/*
 * Adapts the shared card page to the I/O1 card: the constructor hands the base class the control
 * tables and the settings they edit, and the overrides add the names and the block pictures.
 */
#include "velquin/setup/io1setup/Io1SetupPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/setup/io1setup/Io1SetupPageIds.h"
#include "velquin/setup/shared/SetupFields.h"

CIo1SetupPage::CIo1SetupPage()
    : CIoCardSetupPage(IDD_IO1_SETUP_PAGE, {kIo1BlockRadios, kIo1InversionBoxes, kIo1PresetBoxes},
                       {&IoCardSettings.IoCard1Typ, &IoCardSettings.IoCard1InPol, &IoCardSettings.IoCard1OutPreset}) {}

BOOL CIo1SetupPage::OnInitDialog() {
    CIoCardSetupPage::OnInitDialog();
    // The page object outlives its dialog, so a second initialisation finds the old bitmap still
    // attached; it must go before another is loaded.
    m_PullUpBitmap.DeleteObject();
    m_PullUpBitmap.LoadBitmap(kIo1PullUpBitmap);
    m_PullDownBitmap.DeleteObject();
    m_PullDownBitmap.LoadBitmap(kIo1PullDownBitmap);
    return TRUE;
}

void CIo1SetupPage::ShowNames() {
    const bool editable = ControllerState.Io1Card != 0 && !IoCardEditingLocked();
    for (int i = 0; i < kIo1Inputs; ++i) {
        SetDlgItemText(kIo1InversionBoxes[i], IoLabel(IoNames.In[i], i).c_str());
        EnableItem(*this, kIo1InversionBoxes[i], editable);
    }
    for (int j = 0; j < kIo1Outputs; ++j) {
        SetDlgItemText(kIo1PresetBoxes[j], IoLabel(IoNames.Out[j], j).c_str());
        EnableItem(*this, kIo1PresetBoxes[j], editable);
    }
}

void CIo1SetupPage::OnRadiosShown() {
    for (int k = 0; k < kIo1Blocks; ++k) {
        const CBitmap& bitmap = IsItemChecked(*this, kIo1BlockRadios[k].pullUp) ? m_PullUpBitmap : m_PullDownBitmap;
        // The control only borrows the handle, so the bitmaps stay members and must not be deleted
        // while a picture shows them.
        SendDlgItemMessage(IDC_IO1_BLOCK_PICTURE + k, STM_SETIMAGE, IMAGE_BITMAP,
                           reinterpret_cast<LPARAM>(static_cast<HBITMAP>(bitmap)));
    }
}
