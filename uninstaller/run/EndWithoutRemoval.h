#pragma once
// The start form closed without an answer (its close box), or "No": the working copy's
// deletion at the next restart is scheduled and the program ends with 0. With "No" the
// definition file gets its hidden and read-only attributes back.

namespace uninstaller {

[[noreturn]] void EndWithoutRemoval(bool restoreDefinitionAttributes);

}  // namespace uninstaller
