/*
 * Registers the helper's built-in bytes under the id and type that WriteAclHelper loads, so it has
 * to run before any removal work that needs the helper.
 */
#include "uninstaller/program/CarriedAclHelper.h"

#include "installer/common/CarriedFile.h"
#include "installer/common/OwnResources.h"
#include "uninstaller/removal/AclHelper.h"

CARRY_FILE(carried_acl_helper, CARRIED_ACL_HELPER_FILE);

namespace uninstaller {

void RegisterCarriedAclHelper() {
    installer::RegisterOwnResource(kAclHelperResource, installer::RT_RCDATA_TYPE, CARRIED_BYTES(carried_acl_helper));
}

}  // namespace uninstaller
