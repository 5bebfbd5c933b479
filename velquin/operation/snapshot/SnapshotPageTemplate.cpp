#include "velquin/operation/snapshot/SnapshotPageIds.h"
#include "velquin/resources/VelquinResources.h"

win32::DialogTemplate SnapshotPageTemplate() { return BlankPageTemplate(IDD_SNAPSHOT_PAGE); }
