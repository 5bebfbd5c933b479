/*
 * Returns a temporary CPen wrapper for a raw pen handle.
 */
#include "mfc/CPen.h"

#include "GdiTemp.h"

CPen* CPen::FromHandle(HPEN object) { return mfc::detail::TempGdiWrapper<CPen>(object); }
