#pragma once
// The installer engine's own version and web address, as its logs, help box and
// uninstall files name them.

namespace installer {

inline constexpr const char* QormVersion = "2.0";
inline constexpr const char* QormWebAddress = "www.qormsetup.example";

}  // namespace installer
