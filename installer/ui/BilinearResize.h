#pragma once
// The wizard's enlargement of its left picture: every target pixel mixes the four
// source pixels around its place in the source, weighted by the distances.

#include "installer/ui/modBi_Linear.h"

namespace installer::ui {

// Fills target (its Width and Height set) from source. A target pixel whose place
// has no source pixel to its right or below (a source narrower or lower than two
// pixels) is white.
void ResizeBilinear(const PixelArray& source, PixelArray& target);

}  // namespace installer::ui
