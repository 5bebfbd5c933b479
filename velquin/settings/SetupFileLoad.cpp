#include "velquin/settings/SetupFileLoad.h"

#include "velquin/settings/SetupRecords.h"

bool LoadSetupFile(SetupFileFormat mode, const std::filesystem::path& path) {
    const SetupRecords before;
    if (ReadSetupIni(mode, path, ProgramSections::Read)) return true;
    before.Restore();
    return false;
}
