#include "velquin/setup/functionkeys/FunctionKeysPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate FunctionKeysPageTemplate() { return BlankPageTemplate(IDD_FUNCTION_KEYS_PAGE); }
