/*
 * Builds the page on its template with polling off; showing it runs the still empty ApplyLanguage.
 */
#include "velquin/operation/FirmwareUpdatePage.h"

#include "velquin/resources/PageTemplateIds.h"

CFirmwareUpdatePage::CFirmwareUpdatePage() : CPage(IDD_FIRMWARE_UPDATE_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CFirmwareUpdatePage::ApplyLanguage() {}

void CFirmwareUpdatePage::OnPageShown() { ApplyLanguage(); }
