/*
 * Supplies the trigger page as a blank child dialog without controls.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate TriggerPageTemplate() { return BlankPageTemplate(IDD_TRIGGER_PAGE); }
