#include "velquin/setup/ets/EtsPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate EtsPageTemplate() { return BlankPageTemplate(IDD_ETS_PAGE); }
