#include "velquin/app/ProgramResources.h"

#include "velquin/app/PageObjects.h"
#include "velquin/settings/ErrorProtocol.h"
#include "velquin/resources/VelquinResources.h"

void RegisterVelquinResources() {
    RegisterSharedResources();
    win32::RegisterDialogTemplate(ErrorProtocolTemplate());
    for (const PageEntry& entry : PageTable()) {
        win32::RegisterDialogTemplate(entry.makeTemplate());
        if (entry.registerBitmaps) entry.registerBitmaps();
    }
}
