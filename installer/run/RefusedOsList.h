#pragma once

namespace installer {

// Adds the operating-system keywords that custom prerequisites refuse (their
// NOINSTALLOS:) to the install's refused list (Setup.NOINSTALLOS), each once.
void MergePrerequisiteNoInstallOs();

}  // namespace installer
