#include "velquin/setup/etscorrection/EtsCorrectionPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate EtsCorrectionPageTemplate() { return BlankPageTemplate(IDD_ETS_CORRECTION_PAGE); }
