/*
 * Has BlankPageTemplate build the FunctionKeys page's template; only the id differs.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate FunctionKeysPageTemplate() { return BlankPageTemplate(IDD_FUNCTION_KEYS_PAGE); }
