// Brimtal2, the installer.
#include <string>
#include <vector>

#include "installer/program/Brimtal2Start.h"

int main(int argc, char** argv) { return installer::RunBrimtal2(std::vector<std::string>(argv + 1, argv + argc)); }
