#pragma once
// The Load/Save/Transmit page's words: the results of its actions and the texts of
// its file choosers. Plain functions, so the choice of words is tested without a
// window. Texts are UTF-8.

#include <string>

// The MFC-style filter ("Name|patterns|...||") and the title of a file chooser.
struct FileChooserTexts {
    const char* filter;
    const char* title;
};

// Load INI, in the UI language (German, French, anything else English).
FileChooserTexts LoadIniChooserTexts(int language);
// Save INI and Export VX Setup, in every language.
FileChooserTexts SaveIniChooserTexts();
FileChooserTexts ExportVxChooserTexts();

// ReadFullSetup's result: 1 "Reading completed: OK.", else "Reading completed: Error.".
const char* ReadResultText(int result);
// SendAllSettings' result: 0 all accepted, negative nothing sent, else the count of
// settings the controller did not accept.
std::string SendResultText(int rejected);
// SendAndSaveSettings' result, in the same terms; negative: nothing stored.
std::string SaveResultText(int rejected);
// The message of a settings file that cannot be opened for saving; osError is the
// Windows error code (19: the medium is write-protected).
std::string SaveOpenErrorText(long osError);
