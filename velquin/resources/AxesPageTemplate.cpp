/*
 * The Axes page's template comes from BlankPageTemplate, given only the id.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate AxesPageTemplate() { return BlankPageTemplate(IDD_AXES_PAGE); }
