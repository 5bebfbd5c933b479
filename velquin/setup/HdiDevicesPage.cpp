/*
 * Gives CPage its template and show options, and calls ApplyLanguage when shown.
 */
#include "velquin/setup/HdiDevicesPage.h"

#include "velquin/resources/PageTemplateIds.h"

CHdiDevicesPage::CHdiDevicesPage() : CPage(IDD_HDI_DEVICES_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

void CHdiDevicesPage::ApplyLanguage() {}

void CHdiDevicesPage::OnPageShown() { ApplyLanguage(); }
