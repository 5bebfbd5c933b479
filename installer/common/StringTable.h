#pragma once
// The installer's string table as data: text n of a language has the string id
// LanguageBase + n (bases 100 English, 200 French, 300 Spanish, 400 German, 500
// Italian, 600 Dutch, 700 Portuguese, 800 Japanese, 900 Korean, 1000 Chinese
// traditional, 1100 Chinese simplified, 1200 Russian). The texts are kept in UTF-8 and
// registered as the system's ANSI calls hand them out on a Windows-1252 machine: a
// character the code page lacks becomes "?", so a Japanese text reads "??..." and the
// start-up falls back to English, as on a Western Windows.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace installer {

constexpr int kLanguageCount = 12;

// Makes text(language, number) (UTF-8; null: no such text; language 0 to 11 in the
// order of the bases) the program's string base + number, in the ANSI code page
// (win32::SetStringSource).
void SetLanguageStrings(std::function<const char*(int language, int number)> text);

// Makes every text of every language a string of the program.
void RegisterInstallerStrings();

// The English text n (base 100); nothing when the table has no such text.
std::optional<std::string> EnglishTableText(int number);

// UTF-8 -> Windows-1252; characters outside the code page become '?'.
std::string AnsiFromUtf8(std::string_view utf8);

}  // namespace installer
