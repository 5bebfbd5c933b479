#pragma once
// The Load/Save/Transmit page's pictures: the controller group's and the file
// group's picture at rest and while the pointer is over each of their buttons.

void RegisterSyncPageBitmaps();
