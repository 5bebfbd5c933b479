#pragma once
// The English texts of the controller library's result codes and of the
// controller's own error codes, as the settings transfer lists them.

#include <string>
#include <string_view>

// "Error <name>: <what>" for a non-zero library result (4001..4010; any other
// value reads as a communication error).
std::string LibraryErrorText(int result, std::string_view name);

// The controller's text for its error code; empty for a code without one.
const char* ControllerErrorText(int code);

// The box of a setting the controller did not take, as the pages tell it.
inline constexpr const char* kWriteErrorText = "Error while writing to Fenlo Controller!";
inline constexpr const char* kWriteErrorCaption = "Error";
