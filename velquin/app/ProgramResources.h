#pragma once
// All of Velquin's resources: the shared ones, the error protocol's template and
// every page's template and bitmaps. The program calls it once before any window
// exists (tests may call it again).

void RegisterVelquinResources();
