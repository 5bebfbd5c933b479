/*
 * Defines the one StartChecks object that the installer's code shares.
 */
#include "installer/run/StartCheckValues.h"

namespace installer {

StartCheckValues StartChecks;

}  // namespace installer
