#pragma once
// Work another thread does that ends by itself in a moment without any time passing (a
// library's registration entry): while some is going, an auto-advancing wait of the
// virtual clock (Clock.h) gives it a moment of real time before it moves time on, so
// virtual time does not outrun it. EndPromptWork wakes the waiters.

namespace win32 {

void BeginPromptWork();
void EndPromptWork();

}  // namespace win32
