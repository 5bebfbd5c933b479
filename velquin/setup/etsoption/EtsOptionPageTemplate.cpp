#include "velquin/setup/etsoption/EtsOptionPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate EtsOptionPageTemplate() { return BlankPageTemplate(IDD_ETS_OPTION_PAGE); }
