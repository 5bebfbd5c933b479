/*
 * Defines the one shared Install, which starts with its members' defaults.
 */
#include "installer/common/InstallFormState.h"

namespace installer {

InstallFormState Install;

}  // namespace installer
