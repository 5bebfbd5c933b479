#include "velquin/setup/programsettings/ProgramSettingsPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate ProgramSettingsPageTemplate() { return BlankPageTemplate(IDD_PROGRAM_SETTINGS_PAGE); }
