/*
 * BlankPageTemplate makes this template under IDD_IO1_SETUP_PAGE, not the Io1 page's id.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate Io1SetupPageTemplate() { return BlankPageTemplate(IDD_IO1_SETUP_PAGE); }
