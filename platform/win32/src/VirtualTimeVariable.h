#pragma once
// Set ("auto") in the environment of a program started while the clock is virtual: it
// runs on auto-advancing virtual time, so a test's started programs never wait in real
// time either.

namespace win32::detail {

constexpr const char* kVirtualTimeVariable = "FENLO_WIN32_VIRTUAL_TIME";

}  // namespace win32::detail
