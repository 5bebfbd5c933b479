#pragma once
// CEmptyPage: the page of the tree slot that is never in the tree ("Programmed
// Move"); a page without controls that only follows the page interface.

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

class CEmptyPage : public CPage {
public:
    CEmptyPage();
};

inline constinit PageObject<CEmptyPage> EmptyPageObject;
inline constinit CEmptyPage& EmptyPage = EmptyPageObject.Get();
