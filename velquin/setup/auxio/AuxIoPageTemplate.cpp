#include "velquin/setup/auxio/AuxIoPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate AuxIoPageTemplate() { return BlankPageTemplate(IDD_AUX_IO_PAGE); }
