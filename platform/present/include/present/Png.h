#pragma once
// Canvases as PNG files, for test artefacts and for looking at a render.

#include <string>

#include "win32/Canvas.h"

namespace present {

// Writes the canvas as an 8-bit RGB PNG; false (and no file left) on any failure.
[[nodiscard]] bool SavePng(const win32::Canvas& canvas, const std::string& path);

}  // namespace present
