/*
 * Gives CPage its template and show options, then routes showing to ApplyLanguage and hiding to
 * StoreControls.
 */
#include "velquin/setup/AuxIoPage.h"

#include "velquin/resources/PageTemplateIds.h"

CAuxIoPage::CAuxIoPage() : CPage(IDD_AUX_IO_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CAuxIoPage::ApplyLanguage() {}

void CAuxIoPage::StoreControls() {}

void CAuxIoPage::OnPageShown() { ApplyLanguage(); }

void CAuxIoPage::OnPageHidden() { StoreControls(); }
