#pragma once
// Velquin's bitmaps and program icon, drawn as simple pictures of the sizes the
// status display expects.

void RegisterVelquinBitmaps();
