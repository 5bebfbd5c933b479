#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate PositionListPageTemplate() { return BlankPageTemplate(IDD_POSITION_LIST_PAGE); }
