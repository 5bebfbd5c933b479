#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate Io1PageTemplate() { return BlankPageTemplate(IDD_IO1_PAGE); }
