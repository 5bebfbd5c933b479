#pragma once
// What the install run and the file copy step call of the steps that are built later.
// Each routine is defined, empty, in InstallRunPending.cpp until its step is built.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace installer {

void PrepareNoUacTasks();
void PointNoUacLinks();

}  // namespace installer
