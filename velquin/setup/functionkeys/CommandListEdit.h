#pragma once
// The rules of the function keys' command list as it is typed: at most 62
// characters, no '?' (the list runs as settings, never as queries) and a decimal
// point for a typed ','.

#include <string>

// The edit's text and selection (character positions) as the user left them.
struct CommandListEdit {
    std::string text;
    int start = 0;
    int end = 0;
};

// Over 62 characters: the character before the selection's end goes (the one just
// typed), and a longer paste is cut. Else every '?' goes; else the first ',' becomes
// '.'. The selection follows the removed characters. Returns whether anything
// changed, so that the edit shows the text again.
bool FilterCommandList(CommandListEdit& edit);
