/*
 * Parses the LINKS section into Setup.Links. Each line that is not blank goes to ReadLink, which
 * needs <LOCATION> and, after it, <NAME>, and skips the line otherwise. The optional parts are
 * searched from the start of the line, so their order among themselves does not matter. One link
 * more than kMaxLinks throws a ParseFault.
 */
#include <array>

#include "installer/common/VbText.h"
#include "installer/settings/InstallListReaders.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/LineCuts.h"

namespace installer {

namespace {

// The markers of a link line; an icon path ends at the first of them.
constexpr std::array<std::string_view, 6> kLinkMarkers = {"<LOCATION>", "<NAME>",        "<ARGUMENTS>",
                                                          "<ICON>",     "<WINDOWSTATE>", "<NOUAC>"};

bool StartsLinkMarker(const DefinitionLine& line, std::size_t at) {
    for (const std::string_view marker : kLinkMarkers)
        if (line.Upper().compare(at, marker.size(), marker) == 0) return true;
    return false;
}

// The trimmed text after a marker up to the next "<" (or the end).
std::string UpToNextBracket(const DefinitionLine& line, std::size_t from) {
    return CutTrimmed(line, from, line.Find("<", from));
}

// The icon path may hold one macro such as "<PROGRAMFOLDER>": a "<" that opens no
// link marker is passed over once.
void ReadIcon(const DefinitionLine& line, LinkItem& link) {
    const std::size_t from = EndOfMarker(line, "<ICON>");
    if (from == kNowhere) return;
    std::size_t end = line.Find("<", from);
    // In "<ICON><PROGRAMFOLDER>\a.ico,2<NOUAC>" the first bracket opens the macro, so the cut ends
    // at <NOUAC>. The second bracket is not tested: another macro would end the path there.
    if (end != kNowhere && !StartsLinkMarker(line, end)) end = line.Find("<", end + 1);
    std::string icon = CutTrimmed(line, from, end);
    if (const auto comma = icon.find(','); comma != std::string::npos) {
        const std::string index = icon.substr(comma + 1);
        link.IconIndex = Trim(index.substr(0, index.find('<')));
        icon = Trim(icon.substr(0, comma));
    }
    link.IconFile = icon;
}

std::string WindowState(const DefinitionLine& line) {
    const std::size_t from = EndOfMarker(line, "<WINDOWSTATE>");
    if (from == kNowhere) return "5";
    // Three letters decide, so "max" and "Maximized" give the same state; a missing or other word
    // gives 5.
    const std::string word = UCase(UpToNextBracket(line, from)).substr(0, 3);
    if (word == "MAX") return "3";
    if (word == "MIN") return "7";
    return "5";
}

// target<LOCATION>folder<NAME>name[<ARGUMENTS>a][<ICON>file[,index]][<WINDOWSTATE>w][<NOUAC>]
void ReadLink(const DefinitionLine& line) {
    const std::size_t location = line.Find("<LOCATION>");
    if (location == kNowhere) return;
    const std::size_t name = line.Find("<NAME>", location);
    if (name == kNowhere) return;
    LinkItem link;
    // For "app.exe<LOCATION>Desktop<NAME>App" location is 7 and name is 24. The 10 and 6 are the
    // lengths of the two markers, so the folder starts at 17 and the link name at 30.
    link.Target = CutTrimmed(line, 0, location);
    link.Location = CutTrimmed(line, location + 10, name);
    link.LinkName = UpToNextBracket(line, name + 6);
    if (const std::size_t arguments = EndOfMarker(line, "<ARGUMENTS>"); arguments != kNowhere)
        link.Arguments = UpToNextBracket(line, arguments);
    const std::string target = UCase(link.Target);
    // A web target gets no default icon; another target serves as its own icon file, with index 0.
    if (!target.starts_with("HTTP") && !target.starts_with("WWW.")) {
        link.IconFile = link.Target;
        link.IconIndex = "0";
    }
    // Has to follow the defaults: an <ICON> part replaces the file, and without a comma in it the
    // index stays as set above.
    ReadIcon(line, link);
    link.WindowState = WindowState(line);
    link.NoUac = line.Has("<NOUAC>");
    AddListEntry(Setup.Links, std::move(link), kMaxLinks);
}

}  // namespace

void ReadLinksSection() {
    // Links are appended, so without this a second parse would keep the old ones and reach
    // kMaxLinks sooner.
    Setup.Links.clear();
    ReadSection(Block::LINKS, [](int number) {
        const DefinitionLine line(Setup.SettingsLines[number]);
        if (!line.Trimmed().empty()) ReadLink(line);
        return number;
    });
    Setup.LinkCount = static_cast<std::int16_t>(Setup.Links.size());
}

}  // namespace installer
