// The start form is built with the installer's checks; until then the program ends
// after reading its command line.
#include "installer/program/StartForm.h"

namespace installer {

void LoadStartForm() {}

}  // namespace installer
