// One "key value" line per fact; values escaped so that any text survives.
#include "ProfileText.h"

#include <sstream>

#include "SystemInternal.h"

namespace win32::system {
namespace {

// Turns a SystemProfile into lines of text and back. ProfileToText writes a key and its fields,
// packed by Join; ProfileFromText cuts the key off, unpacks the fields with Split and stores them
// by position, so both functions must agree on each key and on the order of its fields. Reading
// starts from StandardProfile and overwrites it line by line. A fact that is absent in the written
// profile may thus need a line of its own to clear the standard value, as noversion, hostLocalTime
// and nodrives do.
std::string Join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& p : parts) {
        // Each part adds at least its '=', so out is empty only before the first part, even if
        // that part is an empty string.
        if (!out.empty()) out += ' ';
        out += '=' + Escape(p, " ");  // '=' keeps an empty field a word
    }
    return out;
}

// Cuts at white space, which works because Join has blanks inside a field escaped. A word read by
// >> has at least one character, so substr(1) is valid; a lone '=' comes back as an empty string.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string word; in >> word;) parts.push_back(Unescape(word.substr(1)));
    return parts;
}

// Takes flags and unsigned numbers alike, a flag becoming 1 or 0. Values that may be negative go
// through std::to_string instead, as -1 would turn into 18446744073709551615 here.
std::string Num(unsigned long long v) { return std::to_string(v); }
// An empty string, which is also what a missing field reads as, counts as 0. Other text that does
// not start with a number makes std::stoull throw.
unsigned long long ToNum(const std::string& s) { return s.empty() ? 0 : std::stoull(s); }

// The order of the five fields is the one AccountFrom reads by index; change both together.
std::string AccountText(const Account& a) {
    return Join({a.name, a.domain, a.sid, a.administrator ? "1" : "0", a.profileFolder});
}

Account AccountFrom(const std::vector<std::string>& f) {
    Account a;
    // A line with too few fields gives a default Account as a whole, not a half-filled one. Fields
    // past the fifth are ignored.
    if (f.size() < 5) return a;
    a.name = f[0];
    a.domain = f[1];
    a.sid = f[2];
    a.administrator = f[3] == "1";
    a.profileFolder = f[4];
    return a;
}

}  // namespace

std::string ProfileToText(const SystemProfile& p) {
    std::ostringstream out;
    // ProfileFromText ends the key at the first blank, so a key must not contain one.
    auto line = [&](const std::string& key, const std::string& fields) { out << key << ' ' << fields << '\n'; };
    if (p.version) {
        const auto& v = *p.version;
        line("version", Join({Num(v.major), Num(v.minor), Num(v.build), Num(v.platformId), v.servicePack,
                              Num(v.servicePackMajor), Num(v.servicePackMinor), Num(v.suiteMask), Num(v.productType)}));
    } else {
        // If the line were just left out, the reader would keep the version of StandardProfile.
        // The field is a filler that is not read.
        line("noversion", Join({"1"}));
    }
    line("windows64", Join({Num(p.windows64)}));
    line("process64", Join({Num(p.process64)}));
    line("architecture", Join({Num(p.processorArchitecture)}));
    line("languages", Join({Num(p.systemLanguage), Num(p.userLanguage)}));
    line("windowsFolder", Join({p.windowsFolder}));
    line("formats", Join({p.shortDateFormat, p.timeFormat}));
    // Without it the started program keeps the standard profile's fixed test clock.
    if (p.localTimeAtClockStart)
        line("localTimeAtClockStart", Join({std::to_string(*p.localTimeAtClockStart)}));
    else
        line("hostLocalTime", Join({"1"}));
    line("fontSmoothing", Join({Num(p.fontSmoothing)}));
    for (const auto& face : p.missingFontFaces) line("missingFontFace", Join({face}));
    for (const auto& [csidl, folder] : p.specialFolders) line("specialFolder", Join({Num(csidl), folder}));
    line("themeActive", Join({Num(p.themeActive)}));
    line("depPolicy", Join({Num(p.depPolicy)}));
    line("memory", Join({Num(p.memoryTotalBytes), Num(p.memoryAvailableBytes)}));
    line("processors", Join({Num(p.processorCount), Num(p.processorMhz)}));
    line("colorBits", Join({Num(static_cast<unsigned>(p.colorBits)), Num(p.rgb555)}));
    // Must come before the drive lines: the reader empties its drive table here, and later would
    // lose the drives just read. It is written even when drives follow, so that the table holds
    // exactly those of this profile.
    line("nodrives", Join({"1"}));
    for (const auto& [letter, d] : p.drives)
        line("drive", Join({std::string(1, letter), Num(d.type), Num(d.totalBytes), Num(d.freeBytes), Num(d.ready)}));
    line("computerName", Join({p.computerName}));
    line("connection", Join({Num(static_cast<unsigned>(p.connection))}));
    line("internetFlags", Join({Num(p.internetFlags)}));
    if (p.networkAlive) line("networkAlive", Join({Num(*p.networkAlive)}));
    line("nextRestorePoint", Join({std::to_string(p.nextRestorePoint)}));
    line("processUser", AccountText(p.processUser));
    line("loggedOnUser", AccountText(p.loggedOnUser));
    line("elevated", Join({Num(p.elevated)}));
    line("uacEnabled", Join({Num(p.uacEnabled)}));
    line("elevationAnswer", Join({Num(static_cast<unsigned>(p.elevationAnswer))}));
    // An optional account gets a line only when it is set.
    if (p.elevationAccount) line("elevationAccount", AccountText(*p.elevationAccount));
    line("consoleUser", Join({p.consoleUserReportedAs, Num(p.noConsoleUser)}));
    for (const auto& a : p.accounts) line("account", AccountText(a));
    for (const auto& [name, value] : p.environment) line("environment", Join({name, value}));
    for (const auto& o : p.otherProcesses)
        line("otherProcess", Join({Num(o.pid), o.imagePath, o.user, Num(o.parentPid), Num(o.terminable), Num(o.session),
                                   Num(o.integrity), Num(o.refusedAccess), Num(o.startTime)}));
    for (const auto& [api, code] : p.failingCalls) line("failingCall", Join({api, Num(code)}));
    for (const auto& f : p.filesInUse) line("fileInUse", Join({f}));
    for (const auto& f : p.unwritableFolders) line("unwritableFolder", Join({f}));
    for (const auto& f : p.unreadableFiles) line("unreadableFile", Join({f}));
    if (p.diskFullAfterBytes) line("diskFullAfterBytes", Join({Num(*p.diskFullAfterBytes)}));
    return out.str();
}

SystemProfile ProfileFromText(const std::string& text) {
    SystemProfile p = StandardProfile();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The line "memory =1024 =512" gives the key memory and the fields 1024 and 512, which
        // become the total and the available bytes.
        const auto space = line.find(' ');
        // A line without a blank, an empty one included, carries no fields and is passed over.
        if (space == std::string::npos) continue;
        const std::string key = line.substr(0, space);
        const auto f = Split(line.substr(space + 1));
        // Keeps a short line from reading past the fields: a missing one is an empty string, and
        // num makes 0 of it.
        auto at = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
        auto num = [&](std::size_t i) { return ToNum(at(i)); };
        if (key == "version") {
            // Filled apart and then assigned whole, so nothing of the standard version shows
            // through.
            OsVersion v;
            v.major = static_cast<DWORD>(num(0));
            v.minor = static_cast<DWORD>(num(1));
            v.build = static_cast<DWORD>(num(2));
            v.platformId = static_cast<DWORD>(num(3));
            v.servicePack = at(4);
            v.servicePackMajor = static_cast<WORD>(num(5));
            v.servicePackMinor = static_cast<WORD>(num(6));
            v.suiteMask = static_cast<WORD>(num(7));
            v.productType = static_cast<BYTE>(num(8));
            p.version = v;
        } else if (key == "noversion") {
            p.version.reset();
        } else if (key == "windows64") {
            // Flags are written as 1 or 0; any number other than 0 counts as set.
            p.windows64 = num(0) != 0;
        } else if (key == "process64") {
            p.process64 = num(0) != 0;
        } else if (key == "architecture") {
            p.processorArchitecture = static_cast<WORD>(num(0));
        } else if (key == "languages") {
            p.systemLanguage = static_cast<WORD>(num(0));
            p.userLanguage = static_cast<WORD>(num(1));
        } else if (key == "windowsFolder") {
            p.windowsFolder = at(0);
        } else if (key == "formats") {
            p.shortDateFormat = at(0);
            p.timeFormat = at(1);
        } else if (key == "localTimeAtClockStart") {
            // Read with stoll, not num, so that a time before the zero point keeps its minus sign.
            p.localTimeAtClockStart = std::stoll(at(0));
        } else if (key == "hostLocalTime") {
            // Takes away the clock time that StandardProfile may have set; the field of this line
            // is not looked at.
            p.localTimeAtClockStart.reset();
        } else if (key == "fontSmoothing") {
            p.fontSmoothing = static_cast<UINT>(num(0));
        } else if (key == "missingFontFace") {
            p.missingFontFaces.insert(at(0));
        } else if (key == "specialFolder") {
            // A folder with the same number replaces the one already there, and numbers that are
            // not mentioned keep their standard folder.
            p.specialFolders[static_cast<int>(num(0))] = at(1);
        } else if (key == "themeActive") {
            p.themeActive = num(0) != 0;
        } else if (key == "depPolicy") {
            p.depPolicy = static_cast<DWORD>(num(0));
        } else if (key == "memory") {
            p.memoryTotalBytes = num(0);
            p.memoryAvailableBytes = num(1);
        } else if (key == "processors") {
            p.processorCount = static_cast<DWORD>(num(0));
            p.processorMhz = static_cast<DWORD>(num(1));
        } else if (key == "colorBits") {
            p.colorBits = static_cast<int>(num(0));
            p.rgb555 = num(1) != 0;
        } else if (key == "nodrives") {
            // Starts the drive table afresh; the drive lines after this one fill it.
            p.drives.clear();
        } else if (key == "drive" && !at(0).empty()) {
            // The first character of the first field is the letter, which is why an empty field is
            // turned away above. "drive =C =3 =1000 =400 =1" gives C with type 3, 1000 bytes in
            // all, 400 free, ready. Only a literal 0 means not ready, so a line without the fifth
            // field counts as ready.
            p.drives[at(0)[0]] = Drive{static_cast<UINT>(num(1)), num(2), num(3), at(4) != "0"};
        } else if (key == "computerName") {
            p.computerName = at(0);
        } else if (key == "connection") {
            p.connection = static_cast<Connection>(num(0));
        } else if (key == "internetFlags") {
            p.internetFlags = static_cast<DWORD>(num(0));
        } else if (key == "networkAlive") {
            p.networkAlive = static_cast<DWORD>(num(0));
        } else if (key == "nextRestorePoint") {
            p.nextRestorePoint = std::stoll(at(0));
        } else if (key == "processUser") {
            p.processUser = AccountFrom(f);
        } else if (key == "loggedOnUser") {
            p.loggedOnUser = AccountFrom(f);
        } else if (key == "elevated") {
            p.elevated = num(0) != 0;
        } else if (key == "uacEnabled") {
            p.uacEnabled = num(0) != 0;
        } else if (key == "elevationAnswer") {
            // The enumeration travels as its number, so renumbering its values changes what a text
            // means.
            p.elevationAnswer = static_cast<ElevationAnswer>(num(0));
        } else if (key == "elevationAccount") {
            p.elevationAccount = AccountFrom(f);
        } else if (key == "consoleUser") {
            p.consoleUserReportedAs = at(0);
            p.noConsoleUser = num(1) != 0;
        } else if (key == "account") {
            // Accounts are added in the order of their lines, which is the order ProfileToText
            // found them in.
            p.accounts.push_back(AccountFrom(f));
        } else if (key == "environment") {
            // The name is the map's key, so a second line with the same name overwrites the first.
            p.environment[at(0)] = at(1);
        } else if (key == "otherProcess") {
            p.otherProcesses.push_back(OtherProcess{static_cast<DWORD>(num(0)), at(1), at(2),
                                                    static_cast<DWORD>(num(3)), num(4) != 0, static_cast<DWORD>(num(5)),
                                                    static_cast<DWORD>(num(6)), static_cast<DWORD>(num(7)), num(8)});
        } else if (key == "diskFullAfterBytes") {
            p.diskFullAfterBytes = num(0);
        } else if (key == "failingCall") {
            // Maps the name of a call to the error code given for it; a repeated name keeps the
            // last code.
            p.failingCalls[at(0)] = static_cast<DWORD>(num(1));
        } else if (key == "fileInUse") {
            p.filesInUse.insert(at(0));
        } else if (key == "unwritableFolder") {
            p.unwritableFolders.insert(at(0));
        } else if (key == "unreadableFile") {
            p.unreadableFiles.insert(at(0));
        }
    }
    return p;
}

}  // namespace win32::system
