/*
 * Returns BlankPageTemplate's result for the Terminal page's id, with no controls added.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate TerminalPageTemplate() { return BlankPageTemplate(IDD_TERMINAL_PAGE); }
