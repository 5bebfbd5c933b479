/*
 * Loads and saves the program's setup INI file, and also takes in the older Vexor layout. A read
 * goes from the path through a size-limited load to the text reader, which scans the whole text
 * for its format, hands each line to the parser of that format and at the end repairs values out
 * of range. The values go straight into the global settings records, so a read that returns false
 * can already have changed some of them. Reading and writing this program's own format share the
 * one table from SetupIniLayout.
 */
#include "velquin/settings/SetupIni.h"

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/IniTokenizer.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SafeFileWriter.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/SetupIniHooks.h"
#include "velquin/settings/VexorSetupFile.h"
#include "velquin/settings/WholeFileRead.h"

std::atomic<int> ConnectSectionRead{0};

namespace {

constexpr int kLastTreeSlot = 61;

// The last line that names a format decides; none leaves the caller's choice.
SetupFileFormat DetectFormat(std::string_view content, SetupFileFormat mode) {
    // The closing bracket is part of the match, so an axis section such as "[Fenlo\X]" does not
    // name a format.
    while (!content.empty()) {
        const std::string_view piece = NextIniPiece(content);
        if (piece.find("[Vexor]") != std::string_view::npos) mode = SetupFileFormat::Vexor;
        if (piece.find("[Fenlo]") != std::string_view::npos) mode = SetupFileFormat::Velquin;
    }
    return mode;
}

void ApplyFixUps() {
    ProgramSettingsRecord& p = ProgramSettings;
    if (p.Language < kLanguageEnglish || p.Language > kLanguageFrench) p.Language = kLanguageGerman;
    if (p.LastDialog < 0 || p.LastDialog > kLastTreeSlot) p.LastDialog = 1;
    for (AxisSettings& axis : AxisSettingsTable) {
        if (axis.Pitch <= 1e-8) axis.Pitch = 1.0;
        if (axis.Gear <= 1e-8) axis.Gear = 1.0;
        // Files of versions 1.355 to 1.399 stored the reference speed without the
        // factor 100.
        if (p.FileVersion >= 1.355 && p.FileVersion < 1.3991 && axis.EncoderRefSpeed < 0.31) {
            // The parser has already multiplied the file's number by 0.01: a stored 5 arrives as
            // 0.05 and becomes 5.0, a stored 20 arrives as 0.2, becomes 20.0 and is cut to 10.0.
            axis.EncoderRefSpeed *= 100.0;
            if (axis.EncoderRefSpeed > 10.0) axis.EncoderRefSpeed = 10.0;
        }
        if (axis.EncoderRefSpeed < 0.01) axis.EncoderRefSpeed = 0.01;
        if (axis.CalBSpeed < 0.01) axis.CalBSpeed = 0.01;
    }
}

}  // namespace

IniLineResult ParseSetupIniLine(std::string_view key, std::string_view value, IniReadState& state) {
    return ApplyIniLine(SetupIniLayout(), key, value, state);
}

bool ReadSetupIni(SetupFileFormat mode, const std::filesystem::path& path, ProgramSections programSections) {
    return ReadSetupFile(mode, path, programSections) == SetupFileRead::Loaded;
}

SetupFileRead ReadSetupFile(SetupFileFormat mode, const std::filesystem::path& path, ProgramSections programSections) {
    // Cleared here as well as in ReadSetupText, because a file that cannot be opened or is too
    // large returns before that call and would leave the flag of an earlier read standing.
    ConnectSectionRead = 0;
    std::string content;
    switch (ReadWholeFile(path.string(), content, kMaxSetupFileBytes)) {
        case WholeFileRead::Read: break;
        case WholeFileRead::CannotOpen: return SetupFileRead::Failed;
        case WholeFileRead::TooLarge: return SetupFileRead::TooLarge;
    }
    return ReadSetupText(mode, content, programSections) ? SetupFileRead::Loaded : SetupFileRead::Failed;
}

bool ReadSetupText(SetupFileFormat mode, std::string_view content, ProgramSections programSections) {
    ConnectSectionRead = 0;
    const SetupFileFormat format = DetectFormat(content, mode);
    // The older layout holds a part of the settings only: the others stay as they are.
    if (format == SetupFileFormat::Velquin) SetAxisDefaults(-1);
    // A text without a FileVersion key counts as 1.0, which is outside the version range of the
    // reference speed correction.
    ProgramSettings.FileVersion = 1.0;
    IniReadState state;
    state.programSections = programSections;

    IniKeyValue line;
    for (std::string_view rest = content; !rest.empty();) {
        SplitIniLine(NextIniPiece(rest), line);
        if (line.key.empty()) continue;
        const IniLineResult result = format == SetupFileFormat::Vexor ? ImportLegacyIni(line.key, line.value, state)
                                                                      : ParseSetupIniLine(line.key, line.value, state);
        if (result == IniLineResult::Stop) {
            // Makes the result false even if counted sections came before the marker; the values
            // they brought stay applied.
            state.sectionCount = 0;
            break;
        }
    }

    if (format == SetupFileFormat::Vexor) ConvertImportedVelocities();
    ApplyFixUps();
    if (ConnectSectionRead && GetSetupIniHooks().connectSettingsRead) GetSetupIniHooks().connectSettingsRead();
    return state.sectionCount > 0;
}

bool WriteSetupIni(const std::filesystem::path& path) {
    SafeFileWriter writer(path);
    if (!writer.File()) return false;
    WriteIniLayout(writer.File(), SetupIniLayout());
    return writer.Commit();
}
