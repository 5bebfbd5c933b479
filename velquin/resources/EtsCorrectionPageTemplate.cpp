/*
 * Returns a template built by BlankPageTemplate under the EtsCorrection page's id.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate EtsCorrectionPageTemplate() { return BlankPageTemplate(IDD_ETS_CORRECTION_PAGE); }
