#pragma once
// Waits of the installer's one thread that keep its forms alive: window messages are
// handled while they last, so Cancel and other clicks run nested inside the wait.

#include "win32/Types.h"

namespace installer {

// Lets the pending window messages run.
void LetMessagesRun();

// Waits until the process (or any waitable object) is signalled, letting messages run
// meanwhile; false when the wait fails.
bool WaitServingMessages(HANDLE object);

// Waits the whole seconds on a timer named "Timer" + the program's own name, letting
// messages run.
void WaitSeconds(int seconds);

// Sleeps seconds without handling window messages.
void SleepSeconds(float seconds);

}  // namespace installer
