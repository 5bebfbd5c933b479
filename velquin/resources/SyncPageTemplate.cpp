/*
 * BlankPageTemplate turns the Sync page's id into its template.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate SyncPageTemplate() { return BlankPageTemplate(IDD_SYNC_PAGE); }
