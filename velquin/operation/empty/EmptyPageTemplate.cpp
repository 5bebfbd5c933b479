/*
 * Returns the blank page template without adding any controls.
 */
#include "velquin/operation/empty/EmptyPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate EmptyPageTemplate() { return BlankPageTemplate(IDD_EMPTY_PAGE); }
