#pragma once
// CEmptyPage: the page of the tree slot that is never in the tree ("Programmed
// Move"); a page without controls that only follows the page interface.

#include "velquin/page/Page.h"

class CEmptyPage : public CPage {
public:
    CEmptyPage();
};

extern CEmptyPage EmptyPage;
