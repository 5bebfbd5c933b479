/*
 * Holds one global parameter record and resets it by assigning a value-initialized one.
 */
#include "velquin/setup/TrayvanceParameters.h"

TrayvanceParametersRecord TrayvanceParameters{};

void ClearTrayvanceParameters() { TrayvanceParameters = TrayvanceParametersRecord{}; }
