#include "velquin/setup/programsettings/ProgramSettingsPage.h"

#include "velquin/setup/programsettings/ProgramSettingsPageIds.h"

CProgramSettingsPage::CProgramSettingsPage()
    : CPage(IDD_PROGRAM_SETTINGS_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CProgramSettingsPage::ApplyLanguage() {}

void CProgramSettingsPage::StoreControls() {}
