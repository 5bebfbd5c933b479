/*
 * Defines the one StartChecks object, which starts with the header's defaults.
 */
#include "installer/common/StartCheckValues.h"

namespace installer {

StartCheckValues StartChecks;

}  // namespace installer
