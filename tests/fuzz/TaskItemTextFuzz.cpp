// libFuzzer target: the task item text of the scheduled-task items, as the installer
// reads it from its setup definition and the uninstaller from the uninstall
// definition file. Input: the first byte chooses the item type (CREATE, RUN, DELETE,
// none, or an unknown one), the rest is the text. The machine's clock stands still, so
// "NOW" means one moment. Checks: no crash; RUN and DELETE texts always parse; keys
// match in any case and with blanks around them, so a text whose keys are upper-cased
// and padded gives the same result and the same records; a line with an unknown key
// changes nothing.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "installer/common/TaskItemText.h"
#include "win32/Clock.h"
#include "win32/SystemProfile.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "task item text: %s\n", what);
        std::abort();
    }
}

struct Outcome {
    bool parsed = false;
    installer::TaskDefinitionValues definition;
    installer::TaskRunValues run;
    bool operator==(const Outcome&) const = default;
};

Outcome Parse(const std::string& text, const std::string& type) {
    Outcome outcome;
    outcome.parsed = installer::ProcessTaskItemText(text, type, ":");
    outcome.definition = installer::TaskDefinition;
    outcome.run = installer::TaskRunParameters;
    return outcome;
}

// Each line's key (the text before its first ":") upper-cased with blanks around it.
std::string ShoutedKeys(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
            std::string key = line.substr(0, colon);
            for (char& c : key)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            line = "  " + key + " " + line.substr(colon);
        }
        out += line;
        if (end == std::string::npos) return out;
        out += "\r\n";
        start = end + 2;
    }
}

void StandStill() {
    static const bool done = [] {
        static win32::VirtualClock clock;  // never advanced
        win32::SystemProfile profile = win32::StandardProfile();
        profile.localTimeAtClockStart = 1797330600;  // 2026-12-15 10:30:00
        win32::SetSystemProfile(profile);
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    StandStill();
    static const char* const types[] = {"CREATE", "RUN", "DELETE", "", "UNINSTALLRUN"};
    const std::string type = types[data[0] % 5];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Outcome plain = Parse(text, type);
    if (type == "RUN" || type == "DELETE") Check(plain.parsed, "a RUN or DELETE text failed");
    Check(Parse(ShoutedKeys(text), type) == plain, "key case or blanks changed the outcome");
    if (type != "UNINSTALLRUN" && plain.parsed)
        Check(Parse(text + "\r\nNOSUCHTASKKEY:1", type) == plain, "an unknown key changed the outcome");
    return 0;
}
