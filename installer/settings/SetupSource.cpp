/*
 * Picks the source of the setup definition from what exists and the "/PS" switch.
 */
#include "installer/settings/SetupSource.h"

namespace installer {

SetupSource ChooseSetupSource(bool fileExists, bool resourceExists, bool psSwitch,
                              const std::function<bool()>& registryKeyExists,
                              const std::function<bool()>& markerFileExists) {
    if (!fileExists) {
        if (!resourceExists) return SetupSource::Failure;
        return psSwitch ? SetupSource::None : SetupSource::Resource;
    }
    // The registry key lets the file win outright. Without it an embedded copy goes first unless
    // "/PS" is given, and the marker file counts only when there is no copy.
    if (registryKeyExists()) return SetupSource::File;
    if (resourceExists) return psSwitch ? SetupSource::File : SetupSource::Resource;
    return markerFileExists() ? SetupSource::File : SetupSource::Failure;
}

}  // namespace installer
