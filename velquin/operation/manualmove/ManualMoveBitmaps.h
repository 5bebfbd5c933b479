#pragma once
// The Manual Move page's resources besides its template: the arrow pad's pictures
// (normal, disabled and pressed images of each direction), the blank image, the
// limit-switch marks, and the templates of the page's dialogs.

void RegisterManualMoveResources();
