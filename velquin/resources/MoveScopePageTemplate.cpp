/*
 * The MoveScope page's id goes to BlankPageTemplate, whose template is returned as is.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate MoveScopePageTemplate() { return BlankPageTemplate(IDD_MOVE_SCOPE_PAGE); }
