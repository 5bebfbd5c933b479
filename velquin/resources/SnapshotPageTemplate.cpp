/*
 * The Snapshot page's template is made by BlankPageTemplate from IDD_SNAPSHOT_PAGE.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate SnapshotPageTemplate() { return BlankPageTemplate(IDD_SNAPSHOT_PAGE); }
