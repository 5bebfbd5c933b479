#include "velquin/setup/axes/AxesPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate AxesPageTemplate() { return BlankPageTemplate(IDD_AXES_PAGE); }
