/*
 * Builds the Connect page on its template with polling off; showing it runs ApplyLanguage, which
 * like the actions is still empty.
 */
#include "velquin/core/ConnectPage.h"

#include "velquin/resources/PageTemplateIds.h"

CConnectPage::CConnectPage() : CPage(IDD_CONNECT_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CConnectPage::ApplyLanguage() {}

void CConnectPage::ScanComPorts() {}

void CConnectPage::ConnectAtStart() {}

void CConnectPage::DisconnectController() {}

void CConnectPage::OnPageShown() { ApplyLanguage(); }
