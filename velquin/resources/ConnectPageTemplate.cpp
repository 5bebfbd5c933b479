/*
 * The Connect page's template is whatever BlankPageTemplate makes for IDD_CONNECT_PAGE.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate ConnectPageTemplate() { return BlankPageTemplate(IDD_CONNECT_PAGE); }
