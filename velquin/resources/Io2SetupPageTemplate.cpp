/*
 * Hands IDD_IO2_SETUP_PAGE to BlankPageTemplate, which builds the Io2Setup page's template.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate Io2SetupPageTemplate() { return BlankPageTemplate(IDD_IO2_SETUP_PAGE); }
