/*
 * Builds a page on the blank template, with polling on show off.
 */
#include "velquin/app/EmptyPage.h"

#include "velquin/app/EmptyPageIds.h"

CEmptyPage::CEmptyPage() : CPage(IDD_EMPTY_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}
