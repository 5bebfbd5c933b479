/*
 * Brings the setup definition into Setup.SettingsLines and then finds where its sections lie.
 * LoadSetupFile has ChooseSetupSource pick the source, splits the text into lines, stores them
 * from index 1 and deciphers them if the first line is the cipher's marker. FindSections must run
 * after that, because it searches the plain lines. It records line numbers in Setup.SectionBounds,
 * where 0 means not found, using search tables built at compile time from kMarkers.
 */
#include "installer/settings/LoadSetupFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/DoEvents.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/OwnResources.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbText.h"
#include "installer/settings/DefinitionErrors.h"
#include "installer/settings/RegistryView.h"
#include "installer/settings/SettingsText.h"
#include "installer/settings/SetupSettings.h"
#include "installer/settings/SetupSource.h"
#include "installer/settings/clsRCL.h"

namespace installer {

namespace {

const char* const kDefinitionFile = "Qormset.dat";
const char* const kMarkerFile = "bp-qormsetflag.dat";
const char* const kDiagnosisFile = "Qormset-noenc.dat";

// Does not return, so callers may use a result right after testing it.
[[noreturn]] void FailLoading() { EndWithNotice(UiText(UI_TEXT_FILES_MISSING), 1); }

// Created with the first enciphered definition; lives for the rest of the run.
const clsRCL& Cipher() {
    // A function-local static is built at the first call, which here is the comparison of the
    // definition's first line with the marker.
    static const clsRCL cipher;
    return cipher;
}

std::vector<std::string> ReadSourceLines(SetupSource source) {
    if (source == SetupSource::Resource) {
        const auto bytes = LoadOwnResource(SETUP_DEFINITION_RESOURCE, RT_RCDATA_TYPE);
        if (!bytes) FailLoading();
        return SplitLines(AnsiPtrToString(*bytes));
    }
    const auto bytes = ReadWholeFile(kDefinitionFile);
    if (!bytes) FailLoading();
    return SplitLines(*bytes);
}

void WriteDiagnosisFile() {
    std::string text;
    // Index 0 is only a filler, so the text starts with element 1.
    for (int i = 1; i <= Setup.SettingsLineCount; ++i) text += Setup.SettingsLines[i] + "\r\n";
    WriteWholeFile(kDiagnosisFile, text);  // a diagnosis aid only: failures are not reported
}

}  // namespace

void LoadSetupFile() {
    const bool resourceExists = ResourceExists(SETUP_DEFINITION_RESOURCE, RT_RCDATA_TYPE);
    const bool fileExists = FileExists(kDefinitionFile);
    const std::string switches = UCase(Globals.CommandSwitches);
    // Handed over as functions, so the registry and the marker file are looked at only if
    // ChooseSetupSource calls them. The result waits in exists so that SelectRegistryAccess can
    // still run after the lookup.
    const auto authoringToolInstalled = [] {
        SetRegistryAccess32();
        const bool exists = RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qorm Setup");
        SelectRegistryAccess();
        return exists;
    };
    const auto markerFileExists = [] { return FileExists(kMarkerFile); };

    const SetupSource source =
        ChooseSetupSource(fileExists, resourceExists, Holds(switches, "/PS"), authoringToolInstalled, markerFileExists);
    if (source == SetupSource::Failure) FailLoading();

    std::vector<std::string> lines;
    // None leaves lines empty: the count becomes 0, and FindSections then ends the run because it
    // finds no PROGRAMINFO.
    if (source != SetupSource::None) lines = ReadSourceLines(source);
    // Checked before anything is stored, as the count is narrowed to 16 bits below.
    if (lines.size() > static_cast<std::size_t>(kMaxSettingsLines)) FailLoading();

    // One empty element at index 0 makes the line numbers count from 1, which leaves 0 free to
    // mean "no line" in a SectionBound.
    Setup.SettingsLines.assign(1, std::string());
    Setup.SettingsLines.insert(Setup.SettingsLines.end(), lines.begin(), lines.end());
    Setup.SettingsLineCount = static_cast<std::int16_t>(lines.size());

    // lines[0] is the same line as SettingsLines[1]. The test for an empty list has to come first,
    // since a source of None gives no line to compare.
    if (!lines.empty() && lines[0] == Cipher().Settings().EncipheredFileMarker) {
        Cipher().DecFullArrToArr(1, Setup.SettingsLines, Setup.SettingsLineCount);
        forms::DoEvents();  // keeps the start form's fade moving
    }
    if (Holds(switches, "/DATDIAG")) WriteDiagnosisFile();
}

namespace {

struct BlockMarkers {
    Block block;
    std::string_view start;
    std::string_view end;
};

// The one list of markers: both search tables are derived from it, and a marker's first character
// decides which table takes it.
constexpr BlockMarkers kMarkers[] = {
    {Block::PUBLISHERINFO, "<PUBLISHERINFO>", "</PUBLISHERINFO>"},
    {Block::PROGRAMINFO, "<PROGRAMINFO>", "</PROGRAMINFO>"},
    {Block::GUI, "<GUI>", "</GUI>"},
    {Block::UPGRADEFILES, "<UPGRADEFILES>", "</UPGRADEFILES>"},
    {Block::INSTALL, "<INSTALL>", "</INSTALL>"},
    {Block::LINKS, "<LINKS>", "</LINKS>"},
    {Block::REGISTRY, "<REGISTRY>", "</REGISTRY>"},
    {Block::UNINSTALLFILES, "<UNINSTALLFILES>", "</UNINSTALLFILES>"},
    {Block::UNINSTALLREGISTRY, "<UNINSTALLREGISTRY>", "</UNINSTALLREGISTRY>"},
    {Block::DISCLAIMER, "<DISCLAIMER>", "</DISCLAIMER>"},
    {Block::MISCELLANEOUS, "<MISCELLANEOUS>", "</MISCELLANEOUS>"},
    {Block::RUNPROGRAMS, "<RUNPROGRAMS>", "</RUNPROGRAMS>"},
    {Block::UNINSTALLRUNPROGRAMS, "<UNINSTALLRUNPROGRAMS>", "</UNINSTALLRUNPROGRAMS>"},
    {Block::PREREQUISITES, "<PREREQUISITES>", "</PREREQUISITES>"},
    {Block::MSGONSTARTUP, "MSGONSTARTUP:", "/ENDMSGONSTARTUP"},
    {Block::MSGONFOLDERCHANGE, "MSGONFOLDERCHANGE:", "/ENDMSGONFOLDERCHANGE"},
    {Block::MSGONSUCCESSEND, "MSGONSUCCESSEND:", "/ENDMSGONSUCCESSEND"},
};

struct Marker {
    Block block;
    bool start;  // else the block's end
    std::string_view text;
};

// The section markers, "<NAME>" and "</NAME>", by their length: a '<' in a line can
// begin only those as long as the text from it to the next '>'.
constexpr std::size_t kLongestTag = 23;
// Four is the most that one length needs: 15 is shared by the start tags of PUBLISHERINFO,
// MISCELLANEOUS and PREREQUISITES and the end tag of UPGRADEFILES.
struct TagsOfALength {
    std::array<Marker, 4> markers{};
    std::size_t count = 0;
};

// The message blocks' markers, "NAME:" and "/ENDNAME", with where their ':' or '/'
// stands: a line is searched at those characters only.
struct MessageMarker {
    Marker marker;
    std::size_t anchor;
};

// Indexed by the marker's length, hence the one extra element. A fifth marker of one length, or a
// tag longer than kLongestTag, would index outside an array during constant evaluation and so stop
// the build.
constexpr auto kTagsByLength = [] {
    std::array<TagsOfALength, kLongestTag + 1> out{};
    for (const auto& m : kMarkers) {
        for (const Marker& marker : {Marker{m.block, true, m.start}, Marker{m.block, false, m.end}}) {
            if (marker.text.front() != '<') continue;
            TagsOfALength& tags = out[marker.text.size()];
            tags.markers[tags.count++] = marker;
        }
    }
    return out;
}();

// Three message blocks with two markers each fill the six places; a further block needs a larger
// array. The anchor is 12 for "MSGONSTARTUP:" and 0 for "/ENDMSGONSTARTUP".
constexpr auto kMessageMarkers = [] {
    std::array<MessageMarker, 6> out{};
    std::size_t n = 0;
    for (const auto& m : kMarkers) {
        for (const Marker& marker : {Marker{m.block, true, m.start}, Marker{m.block, false, m.end}}) {
            if (marker.text.front() != '<') out[n++] = {marker, marker.text.find_first_of(":/")};
        }
    }
    return out;
}();

// Writes over an earlier mark, which is why the last line wins. Start and end are set
// independently, so an end may lie above its start; ContentLines treats that as an empty section.
void Mark(const Marker& marker, int line) {
    SectionBound& bound = Setup.Bounds(marker.block);
    (marker.start ? bound.StartLine : bound.EndLine) = static_cast<std::int16_t>(line);
}

}  // namespace

void FindSections() {
    Setup.SectionBounds.fill(SectionBound{});
    for (int i = 1; i <= Setup.SettingsLineCount; ++i) {
        // Independent tests, in upper case: the last line that holds a marker counts.
        const std::string_view line = Setup.SettingsLines[i];
        for (auto at = line.find('<'); at != line.npos; at = line.find('<', at + 1)) {
            const auto close = line.find('>', at);
            if (close == line.npos) break;  // no tag from here on
            // close - at is one less than the tag's length, so 22 is the largest distance that
            // passes. For "<GUI>" at position 0 close is 4, and the markers of length 5 are
            // compared.
            if (close - at >= kLongestTag) continue;
            const TagsOfALength& tags = kTagsByLength[close - at + 1];
            for (std::size_t t = 0; t < tags.count; ++t)
                if (StandsInUpperAt(line, at, tags.markers[t].text)) Mark(tags.markers[t], i);
        }
        for (const auto& [marker, anchor] : kMessageMarkers) {
            const char c = marker.text[anchor];
            // Starting at anchor keeps at - anchor from going below zero. With two blanks before
            // "MSGONSTARTUP:" the colon stands at 14, so the marker is compared from position 2.
            for (auto at = line.find(c, anchor); at != line.npos; at = line.find(c, at + 1)) {
                if (StandsInUpperAt(line, at - anchor, marker.text)) {
                    Mark(marker, i);
                    // One hit is enough: another in the same line would store the same number.
                    break;
                }
            }
        }
    }
    const SectionBound& program = Setup.Bounds(Block::PROGRAMINFO);
    const SectionBound& install = Setup.Bounds(Block::INSTALL);
    if (program.StartLine == 0 || program.EndLine == 0 || install.StartLine == 0 || install.EndLine == 0)
        EndWithNotice(
            "Setup Error: The Setup definition file is missing the <PROGRAMINFO> and/or <INSTALL> "
            "sections.  Setup aborted.",
            2);
}

}  // namespace installer
