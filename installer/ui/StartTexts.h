#pragma once
// The start form's rules that need no window: the fade's colours, the welcome
// labels' font size, the application title and the command-line help.

#include <cstddef>
#include <optional>
#include <string>

namespace installer {

// The start form's background while it fades; a component 0 takes its start value
// (231, 228, 215) on the next tick.
struct FadeColour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// One tick of the fade (every 100 ms); true when it has reached its end colour,
// which it does on the 11th tick at 96, 158, 237.
bool FadeStep(FadeColour& colour);

// The welcome labels' size in points for a program-name label of length characters:
// 24 up to 23 characters (and always for the bases 800 and above), 20 up to 27, 18
// up to 31, else 16.
float WelcomeFontSize(std::size_t length, int languageBase);

// The application title a "FileDescription" gives: none when it is blank or names
// Qorm Setup (any case), "Setup" when it is longer than 39 characters.
std::optional<std::string> TitleFromDescription(const std::string& description);

// The text of the "/?" box, lines joined by CR LF.
std::string CommandLineHelpText();

}  // namespace installer
