/*
 * Makes the AuxIo page's template by handing BlankPageTemplate its id.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate AuxIoPageTemplate() { return BlankPageTemplate(IDD_AUX_IO_PAGE); }
