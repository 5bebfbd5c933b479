/*
 * The ManualMove page's template: BlankPageTemplate's result for its id, returned unchanged.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate ManualMovePageTemplate() { return BlankPageTemplate(IDD_MANUAL_MOVE_PAGE); }
