#include "velquin/setup/io2setup/Io2SetupPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate Io2SetupPageTemplate() { return BlankPageTemplate(IDD_IO2_SETUP_PAGE); }
