#include "velquin/setup/hdiparameters/HdiParametersPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate HdiParametersPageTemplate() { return BlankPageTemplate(IDD_HDI_PARAMETERS_PAGE); }
