/*
 * Formats scan and update results for display; both line kinds share one helper that trims the
 * version.
 */
#include "velquin/operation/firmware/MultiUpdateLines.h"

#include <cstdio>

#include "velquin/controller/ControllerTypes.h"

namespace {

constexpr double kVersionReadBack = 1.01;  // above this the new firmware was identified

// The version must come last in the format, since zeros are stripped from the end of the whole
// line: "v1.610000" becomes "v1.61". Text beyond 159 characters is cut off.
std::string Line(const char* format, const char* first, const char* second, double version) {
    char line[160];
    std::snprintf(line, sizeof line, format, first, second, version);
    std::string text = line;
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

}  // namespace

std::string ScanResultLine(int port, int type, double version, bool compatible, int language) {
    const std::string name = "COM" + std::to_string(port);
    // A negative type means nothing was identified, so version and compatibility are ignored.
    if (type < 0) return name + ": ---";
    return Line(compatible ? "%s: %s v%lf" : "[%s: %s] v%lf", name.c_str(), ModelName(type, language), version);
}

const char* UpdateResultWord(int result, double versionNow) {
    switch (result) {
        case 1: return "UPD.ERR!";
        case 2:
        case 3: return "INI ERR!";
        // Only code 5 looks at versionNow; exactly 1.01 still gives "ERR!".
        case 5: return versionNow > kVersionReadBack ? "OK" : "ERR!";
        default: return "OK";
    }
}

std::string UpdateResultLine(const std::string& port, const char* word, int type, double version, int language) {
    const std::string head = port + ": " + word;
    return Line("%s --> %s v%lf", head.c_str(), ModelName(type, language), version);
}
