#include "velquin/setup/trayvance/TrayvancePageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate TrayvancePageTemplate() { return BlankPageTemplate(IDD_TRAYVANCE_PAGE); }
