#pragma once
// Tests cut a program short at a chosen point as a power cut or a shutdown would: the
// process stops itself there (SIGSTOP) and the test sends the signal it means. The
// point is the environment value FENLO_TEST_STOP_AT_STEP_LINE, an install run's step
// line or a named point of the uninstaller's removal; the first match stops, once.

#include <string>

namespace installer {

void StopHereForTests(const std::string& point);

}  // namespace installer
