/*
 * Gives the base page its template id and show options.
 */
#include "velquin/operation/empty/EmptyPage.h"

#include "velquin/operation/empty/EmptyPageIds.h"

CEmptyPage::CEmptyPage() : CPage(IDD_EMPTY_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}
