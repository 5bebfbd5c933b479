#include "velquin/operation/firmware/FirmwareUpdatePageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate FirmwareUpdatePageTemplate() { return BlankPageTemplate(IDD_FIRMWARE_UPDATE_PAGE); }
