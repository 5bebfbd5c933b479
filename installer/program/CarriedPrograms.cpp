#include "installer/program/CarriedPrograms.h"

#include "installer/common/CarriedFile.h"
#include "installer/common/OwnResources.h"
#include "installer/run/InstallRunHelpers.h"

CARRY_FILE(carried_uninstaller, CARRIED_UNINSTALLER_FILE);
CARRY_FILE(carried_intermediary, CARRIED_INTERMEDIARY_FILE);

namespace installer {

void RegisterCarriedPrograms() {
    RegisterCarriedResource(UNINSTALLER_RESOURCE, RT_RCDATA_TYPE, CARRIED_BYTES(carried_uninstaller));
    RegisterCarriedResource(INTERMEDIARY_RESOURCE, INTERMEDIARY_RESOURCE_TYPE, CARRIED_BYTES(carried_intermediary));
}

}  // namespace installer
