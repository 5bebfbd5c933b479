/*
 * Passes IDD_ENCODER_SCOPE_PAGE to BlankPageTemplate and returns the template it builds.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate EncoderScopePageTemplate() { return BlankPageTemplate(IDD_ENCODER_SCOPE_PAGE); }
