#pragma once
// The Manual Move page's pictures: the arrow pad (normal, disabled and pressed
// images of each direction), the blank image and the limit-switch marks.

void RegisterManualMoveBitmaps();
