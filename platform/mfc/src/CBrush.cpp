/*
 * Maps a brush handle to a CBrush through the shared temporary-wrapper template.
 */
#include "mfc/CBrush.h"

#include "GdiTemp.h"

CBrush* CBrush::FromHandle(HBRUSH object) { return mfc::detail::TempGdiWrapper<CBrush>(object); }
