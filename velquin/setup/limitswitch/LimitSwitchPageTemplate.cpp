#include "velquin/setup/limitswitch/LimitSwitchPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate LimitSwitchPageTemplate() { return BlankPageTemplate(IDD_LIMIT_SWITCH_PAGE); }
