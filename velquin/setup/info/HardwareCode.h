#pragma once
// The Info page's decoding of the controller's hardware code ("DET=0x80121"): one
// line per option the code's bits announce.

#include <optional>
#include <string>
#include <string_view>

// The message for the hardware-code field's text, or nothing when no hexadecimal
// number follows its first four characters ("---", "-").
std::optional<std::string> DescribeHardwareCode(std::string_view fieldText);
