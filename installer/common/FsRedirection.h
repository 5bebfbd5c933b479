#pragma once
// WOW64 file-system redirection of the installer's thread: off lets the 32-bit
// installer reach the real (64-bit) system folder. The state is one flag.

#include <cstdint>

namespace installer {

extern bool RedirectionOff;

// Non-zero when redirection was switched off (RedirectionOff set); 0 when that failed
// or Windows is 32-bit (there is nothing to switch).
std::int16_t DisableFsRedirection();
// Non-zero when redirection was switched back on (RedirectionOff cleared); 0 otherwise.
std::int16_t RevertFsRedirection();

}  // namespace installer
