#pragma once
// CEtsOptionPage: the ETS option page (tree slots 32..35): the option data of an
// ETS slot's axes X, Y and Z in the position mode PosMode, with the values that
// belong to no mode. A column is enabled when its axis uses option data; its
// values are stored all the same.

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

struct EtsOptionData;

class CEtsOptionPage : public CPage {
public:
    CEtsOptionPage();

    // The option data of slot SelectedEts in mode PosMode; withTitle also the title.
    void ApplyLanguage(int withTitle);
    // Every ETS slot in turn, then the selected one.
    void ApplyLanguage() override;
    // The controls into the option data of the slot last shown.
    void StoreControls() override;

protected:
    BOOL OnInitDialog() override;
    void OnPageShown() override;

    void OnMode(UINT id);
    void OnUse();
    void OnReset();

    DECLARE_MESSAGE_MAP()

private:
    void EnableColumns();
    void ShowAxis(int axis, const EtsOptionData& option);
    void StoreAxis(int axis, EtsOptionData& option) const;

    int m_Slot = -1;  // the slot the controls show; -1 until shown
};

inline constinit PageObject<CEtsOptionPage> EtsOptionPageObject;
inline constinit CEtsOptionPage& EtsOptionPage = EtsOptionPageObject.Get();
