#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate TerminalPageTemplate() { return BlankPageTemplate(IDD_TERMINAL_PAGE); }
