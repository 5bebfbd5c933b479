#pragma once
// The key parser of the setup definition. It runs twice: the first pass (SecondPass
// false) at start-up reads program information, prerequisites, interface options,
// the messages and the audio switches; the second, after the path macros are
// resolved, reads everything again and the rest. A faulty definition ends the
// installer (exit code 2) with the message of its fault.

namespace installer {

void ReadSetupSettings(bool SecondPass);

}  // namespace installer
