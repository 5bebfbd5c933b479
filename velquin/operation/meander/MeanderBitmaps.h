#pragma once
// The Meander page's path pictures: "Standard" (209, with X and Y swapped 226) and
// "Unidirectional" (210, swapped 227).

void RegisterMeanderBitmaps();
