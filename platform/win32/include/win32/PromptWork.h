#pragma once
// Work another thread does that ends by itself without any time passing (a library's
// registration entry): while some runs, an auto-advancing wait of the virtual clock
// (Clock.h) moves time only once each such thread is blocked in a wait of the clock
// itself, so virtual time never outruns it, however slowly a busy machine runs it.
// Prompt work must block only through the clock's waits.

#include <functional>

namespace win32 {

// Counts the work before its thread starts, so no wait moves time meanwhile.
void BeginPromptWork();
// Runs the work begun, on its own thread, and ends it.
void RunPromptWork(const std::function<void()>& work);

}  // namespace win32
