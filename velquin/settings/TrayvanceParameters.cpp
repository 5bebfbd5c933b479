#include "velquin/settings/TrayvanceParameters.h"

TrayvanceParametersRecord TrayvanceParameters{};

void ClearTrayvanceParameters() { TrayvanceParameters = TrayvanceParametersRecord{}; }
