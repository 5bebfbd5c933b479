/*
 * Builds the empty page on its template, polling off and StopOnShow::Leave.
 */
#include "velquin/core/EmptyPage.h"

#include "velquin/resources/PageTemplateIds.h"

CEmptyPage::CEmptyPage() : CPage(IDD_EMPTY_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}
