#pragma once
// Where the setup definition comes from: the file "Qormset.dat" in the setup folder or
// the enciphered copy in the installer's own resources. The registry key and the
// marker file are asked only where the choice depends on them.

#include <functional>

namespace installer {

enum class SetupSource {
    File,
    Resource,
    None,     // nothing to load (a patch stub started the installer without a file)
    Failure,  // nothing usable: the installer ends
};

// registryKeyExists: HKLM "SOFTWARE\Qorm Setup" (the authoring tool is installed);
// markerFileExists: "bp-qormsetflag.dat"; psSwitch: "/PS" on the command line.
SetupSource ChooseSetupSource(bool fileExists, bool resourceExists, bool psSwitch,
                              const std::function<bool()>& registryKeyExists,
                              const std::function<bool()>& markerFileExists);

}  // namespace installer
