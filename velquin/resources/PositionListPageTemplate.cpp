/*
 * Gets the PositionList page's template from BlankPageTemplate, using its id alone.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate PositionListPageTemplate() { return BlankPageTemplate(IDD_POSITION_LIST_PAGE); }
