/*
 * Builds the page on its template; showing it runs ApplyLanguage, hiding it StoreControls, both
 * still empty.
 */
#include "velquin/operation/Io1Page.h"

#include "velquin/resources/PageTemplateIds.h"

CIo1Page::CIo1Page() : CPage(IDD_IO1_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CIo1Page::ApplyLanguage() {}

void CIo1Page::StoreControls() {}

void CIo1Page::OnPageShown() { ApplyLanguage(); }

void CIo1Page::OnPageHidden() { StoreControls(); }
