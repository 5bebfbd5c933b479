/*
 * The FirmwareUpdate page adds no controls here; BlankPageTemplate supplies its template.
 */
#include "velquin/resources/PageTemplateIds.h"
#include "velquin/resources/PageTemplates.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate FirmwareUpdatePageTemplate() { return BlankPageTemplate(IDD_FIRMWARE_UPDATE_PAGE); }
