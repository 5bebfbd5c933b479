#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate MeanderPageTemplate() { return BlankPageTemplate(IDD_MEANDER_PAGE); }
