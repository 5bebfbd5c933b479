/*
 * Asks BlankPageTemplate for the Io1 page's template, by its id.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate Io1PageTemplate() { return BlankPageTemplate(IDD_IO1_PAGE); }
