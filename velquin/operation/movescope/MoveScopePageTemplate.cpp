#include "velquin/operation/movescope/MoveScopePageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate MoveScopePageTemplate() { return BlankPageTemplate(IDD_MOVE_SCOPE_PAGE); }
