#include "installer/program/CarriedUninstaller.h"

#include <string>

#include "installer/common/OwnResources.h"
#include "installer/run/InstallRunHelpers.h"

// The build names the uninstaller's program file (CARRIED_UNINSTALLER_FILE) and rebuilds
// this file when that program changes.
__asm__(
    ".section .rodata\n"
    ".global carried_uninstaller_begin\n"
    ".global carried_uninstaller_end\n"
    ".balign 16\n"
    "carried_uninstaller_begin:\n"
    ".incbin \"" CARRIED_UNINSTALLER_FILE
    "\"\n"
    "carried_uninstaller_end:\n"
    ".previous\n");

extern "C" const char carried_uninstaller_begin[];
extern "C" const char carried_uninstaller_end[];

namespace installer {

void RegisterCarriedUninstaller() {
    RegisterOwnResource(UNINSTALLER_RESOURCE, RT_RCDATA_TYPE,
                        std::string(carried_uninstaller_begin, carried_uninstaller_end));
}

}  // namespace installer
