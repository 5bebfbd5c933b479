/*
 * Turns result codes and the language into the words the page shows, without state or a window.
 * Fixed texts are returned as pointers to literals, which stay valid and need no release; texts
 * with a variable part are built as strings.
 */
#include "velquin/setup/sync/SyncPageTexts.h"

#include "velquin/settings/ProgramSettings.h"

#include <cstdio>

namespace {

constexpr long kErrorWriteProtect = 19;

std::string NotAcceptedText(int rejected) {
    char text[64];
    // The longest count has 10 digits, so the text takes at most 11 + 10 + 24 characters and the
    // terminator, which fits into 64.
    std::snprintf(text, sizeof text, "Completed: %d parameters not accepted", rejected);
    return text;
}

}  // namespace

FileChooserTexts LoadIniChooserTexts(int language) {
    switch (language) {
        case kLanguageGerman:
            return {"INI Dateien (*.ini)|*.ini;*.vx|Alle Dateien (*.*)|*.*||", "INI Setup Datei laden: "};
        case kLanguageFrench:
            // The literal is split because a hex escape takes in every hex digit that follows;
            // unsplit, the "e" of "es" would become part of the number.
            return {"Fichiers INI (*.ini)|*.ini;*.vx|Tous fichiers (*.*)|*.*||",
                    "Ouvrier fichier des donn\xE9"
                    "es INI: "};
        default: return {"INI files (*.ini)|*.ini;*.vx|All files (*.*)|*.*||", "Load INI Setup File: "};
    }
}

FileChooserTexts SaveIniChooserTexts() {
    return {"INI files (*.ini) |*.ini|All files (*.*) |*.*||", "Save Velquin Setup INI File: "};
}

FileChooserTexts ExportVxChooserTexts() {
    return {"Vexor Config file (*.VX *.INI)|*.vx;*.INI||", "Export VX Setup File: "};
}

const char* ReadResultText(int result) { return result == 1 ? "Reading completed: OK." : "Reading completed: Error."; }

std::string SendResultText(int rejected) {
    // Zero and negative values are sorted out first, so only a real count is printed: 3 gives
    // "Completed: 3 parameters not accepted".
    if (rejected == 0) return "Sending completed: OK.";
    if (rejected < 0) return "Parameters not sent.";
    return NotAcceptedText(rejected);
}

std::string SaveResultText(int rejected) {
    if (rejected == 0) return "Parameters successfully stored in Controller.";
    if (rejected < 0) return "Parameters not stored.";
    return NotAcceptedText(rejected);
}

std::string SaveOpenErrorText(long osError) {
    std::string text = "Error while opening file.";
    if (osError == kErrorWriteProtect) text += "\n\nWrite protected.";
    return text;
}
