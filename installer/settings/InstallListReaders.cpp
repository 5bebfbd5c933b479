/*
 * Runs the section readers one after another, so a fault thrown by one leaves the lists that
 * follow it unread.
 */
#include "installer/settings/InstallListReaders.h"

namespace installer {

void ReadInstallLists() {
    ReadInstallSection();
    ReadUpgradeFilesSection();
    ReadLinksSection();
    ReadRegistrySection();
    ReadUninstallFilesSection();
    ReadUninstallRegistrySection();
}

void ReadRunProgramLists() {
    ReadRunProgramsSection();
    ReadUninstallRunProgramsSection();
}

}  // namespace installer
