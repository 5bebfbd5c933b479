#pragma once
// The load step of the start form UninstQuestion, before any of its texts shows: the
// command line's parts, the language, the definition file, and in the working copy the
// start checks. In the relaunch phase it stops after reading the file.

namespace uninstaller {

void LoadQuestion();

}  // namespace uninstaller
