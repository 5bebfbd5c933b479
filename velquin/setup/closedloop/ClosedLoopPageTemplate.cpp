#include "velquin/setup/closedloop/ClosedLoopPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate ClosedLoopPageTemplate() { return BlankPageTemplate(IDD_CLOSED_LOOP_PAGE); }
