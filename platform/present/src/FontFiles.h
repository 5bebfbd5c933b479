#pragma once
// Which font file stands in for a LOGFONT: Liberation Sans Narrow for the raster
// dialog face "MS Sans Serif", Liberation Sans for "Arial" and unknown faces,
// Liberation Mono for "Courier New" and fixed-pitch requests, Liberation Serif for
// "Times New Roman"; bold and italic pick the file of that style.

#include <string>

#include "win32/Gdi.h"

namespace present {

// The path of the file, or "" when the fonts are not installed.
std::string FontFileFor(const LOGFONTA& font);
// Whether a fixed-pitch file was chosen for the font.
bool IsMonospacedRequest(const LOGFONTA& font);
// Whether the face is Windows' raster dialog face ("MS Sans Serif", or "MS Shell Dlg"
// that names it), whose small letters are a pixel narrower than Arial's.
bool IsRasterDialogFace(const std::string& face);

}  // namespace present
