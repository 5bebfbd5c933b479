#pragma once
// Lets the calling thread's pending window messages run once (sent and posted
// messages, paints, due timers), then returns; never waits.

namespace forms {

void DoEvents();

}  // namespace forms
