/*
 * Builds the Meander page's template through BlankPageTemplate, with nothing added here.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate MeanderPageTemplate() { return BlankPageTemplate(IDD_MEANDER_PAGE); }
