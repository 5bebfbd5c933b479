/*
 * Frees any font FixedFont already holds before creating another, so CreateSharedFonts can run
 * repeatedly.
 */
#include "velquin/resources/SharedFonts.h"

CFont FixedFont;

void CreateSharedFonts() {
    FixedFont.DeleteObject();
    FixedFont.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, CLIP_CHARACTER_PRECIS,
                         PROOF_QUALITY, FF_MODERN | FIXED_PITCH, "Courier New");
}
