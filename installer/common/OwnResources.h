#pragma once
// The installer's own resources that are not windows' resources: raw data by id and
// type (RT_RCDATA 10 for the enciphered setup definition, id 17). The program
// registers what it carries at start-up; tests register what a case needs.
// What the program carries in its own image is registered as a view, not copied: the
// uninstaller alone is megabytes, and most runs never load it.

#include <optional>
#include <string>
#include <string_view>

namespace installer {

constexpr int RT_RCDATA_TYPE = 10;
constexpr int SETUP_DEFINITION_RESOURCE = 17;
// The named type "INTERMEDIARY" (the intermediary helper program), numbered here.
constexpr int INTERMEDIARY_RESOURCE_TYPE = 0x1000;

void RegisterOwnResource(int id, int type, std::string bytes);
// bytes must live as long as the program (CARRIED_BYTES).
void RegisterCarriedResource(int id, int type, std::string_view bytes);
void ForgetOwnResources();

bool ResourceExists(int id, int type);
std::optional<std::string> LoadOwnResource(int id, int type);

// The text of bytes in the ANSI code page, cut before the first NUL.
std::string AnsiPtrToString(const std::string& bytes);

}  // namespace installer
