#pragma once
// The pen and brush work behind the shape calls, in canvas pixels. Must be called
// with the GDI lock held.

#include <functional>
#include <vector>

#include "DrawTarget.h"

namespace win32::gdi {

// Strokes the path through points (canvas pixels) with the DC's pen. Cosmetic pens
// leave out the last point unless `closed` (the path then returns to its start).
void Stroke(DrawTarget& target, const GdiState& gdi, const Dc& dc, const std::vector<POINT>& points, bool closed);

// A shape that fills `mask` with its area inside box.
using AreaFn = std::function<void(Mask& mask, const RECT& box)>;
// Fills the shape with the DC's brush and frames it with the DC's pen, Win32-style:
// a 1-pixel pen traces the box's outermost pixels, wider pens centre on them, and
// with the null pen the filled shape loses its last row and column.
void FillAndFrame(DrawTarget& target, const GdiState& gdi, const Dc& dc, const RECT& box, const AreaFn& area);

// Fills rect (canvas pixels) with paint through rop2.
void FillBox(DrawTarget& target, const RECT& rect, const Paint& paint, int rop2);

}  // namespace win32::gdi
