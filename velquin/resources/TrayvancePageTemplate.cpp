/*
 * Supplies the Trayvance page as a blank child dialog without controls.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate TrayvancePageTemplate() { return BlankPageTemplate(IDD_TRAYVANCE_PAGE); }
