#pragma once
// The '<' and '>' icons (211, 212) of the run pages' step buttons.

void RegisterStepIcons();
