/*
 * Defines the one settings object that the section readers fill.
 */
#include "installer/settings/SetupSettings.h"

namespace installer {

SetupSettings Setup;

}  // namespace installer
