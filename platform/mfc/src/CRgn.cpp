/*
 * Returns a temporary CRgn wrapper for a raw region handle.
 */
#include "mfc/CRgn.h"

#include "GdiTemp.h"

CRgn* CRgn::FromHandle(HRGN object) { return mfc::detail::TempGdiWrapper<CRgn>(object); }
