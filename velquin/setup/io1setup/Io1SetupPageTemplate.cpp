#include "velquin/setup/io1setup/Io1SetupPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate Io1SetupPageTemplate() { return BlankPageTemplate(IDD_IO1_SETUP_PAGE); }
