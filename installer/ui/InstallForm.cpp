#include "installer/ui/InstallForm.h"

namespace installer {

InstallForm Install;

}  // namespace installer
