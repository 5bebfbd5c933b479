/*
 * Holds the single Definition that parsing fills for the uninstaller's run.
 */
#include "uninstaller/definition/UninstallDefinition.h"

namespace uninstaller {

UninstallDefinition Definition;

}  // namespace uninstaller
