#include "uninstaller/program/CarriedAclHelper.h"

#include <string>

#include "installer/common/OwnResources.h"
#include "uninstaller/start/AclHelper.h"

// The build names the helper's program file (CARRIED_ACL_HELPER_FILE) and rebuilds this
// file when that program changes.
__asm__(
    ".section .rodata\n"
    ".global carried_acl_helper_begin\n"
    ".global carried_acl_helper_end\n"
    ".balign 16\n"
    "carried_acl_helper_begin:\n"
    ".incbin \"" CARRIED_ACL_HELPER_FILE
    "\"\n"
    "carried_acl_helper_end:\n"
    ".previous\n");

extern "C" const char carried_acl_helper_begin[];
extern "C" const char carried_acl_helper_end[];

namespace uninstaller {

void RegisterCarriedAclHelper() {
    installer::RegisterOwnResource(kAclHelperResource, installer::RT_RCDATA_TYPE,
                                   std::string(carried_acl_helper_begin, carried_acl_helper_end));
}

}  // namespace uninstaller
