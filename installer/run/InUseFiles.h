#pragma once
// Files in use: the copy step cannot delete a file it is to replace, so the new file
// waits beside the program ("qormprocren" + number + ".dat") and replaces the old one at
// the next restart, which the end of the install then asks for. A versioned file is also
// listed in "Qormregisf.dat", and the RunOnce value "QormRegMod" starts the uninstaller
// program with "/PROCREG:" after the restart to register it. What the run leaves for
// the restart is kept in InstallRecords.Restart for the rollback.

#include <cstdint>
#include <string>

namespace installer {

// number: the pending copy's number; writeList: a versioned file (listed, registered
// after the restart unless noRegistration). Raises the failure (a copy, a list, a value
// or the request the system refused) as the record's error.
void InUseProcess(std::int16_t number, const std::string& source, const std::string& target, bool writeList, bool is64,
                  bool noRegistration);

// The pending copy's path for number.
std::string PendingCopyPath(std::int16_t number);

}  // namespace installer
