/*
 * Supplies the empty page's dialog template, a blank one under its id.
 */
#include "velquin/app/EmptyPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate EmptyPageTemplate() { return BlankPageTemplate(IDD_EMPTY_PAGE); }
