#include "velquin/operation/trigger/TriggerPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate TriggerPageTemplate() { return BlankPageTemplate(IDD_TRIGGER_PAGE); }
