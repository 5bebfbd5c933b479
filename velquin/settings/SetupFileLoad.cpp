/*
 * Captures the records before the read, then restores them on any result other than Loaded.
 */
#include "velquin/settings/SetupFileLoad.h"

#include "velquin/settings/SetupRecords.h"

SetupFileRead LoadSetupFile(SetupFileFormat mode, const std::filesystem::path& path) {
    const SetupRecords before;
    const SetupFileRead read = ReadSetupFile(mode, path, ProgramSections::Read);
    if (read != SetupFileRead::Loaded) before.Restore();
    return read;
}
