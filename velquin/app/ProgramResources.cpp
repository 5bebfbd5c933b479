#include "velquin/app/ProgramResources.h"

#include "velquin/app/PageObjects.h"
#include "velquin/operation/shared/IoOptionsDlgIds.h"
#include "velquin/operation/shared/StepIcons.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/settings/ErrorProtocol.h"

void RegisterVelquinResources() {
    RegisterSharedResources();
    win32::RegisterDialogTemplate(ErrorProtocolTemplate());
    // What the run pages share: the I/O Options dialog and the step buttons' icons.
    win32::RegisterDialogTemplate(IoOptionsDlgTemplate());
    RegisterStepIcons();
    for (const PageEntry& entry : kPageTable) {
        win32::RegisterDialogTemplate(entry.makeTemplate());
        if (entry.registerResources) entry.registerResources();
    }
}
