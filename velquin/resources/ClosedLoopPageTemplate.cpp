/*
 * BlankPageTemplate builds the ClosedLoop page's template from its id alone.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate ClosedLoopPageTemplate() { return BlankPageTemplate(IDD_CLOSED_LOOP_PAGE); }
