#pragma once
// What the setup pages share to show and read their fields: texts of the current
// language, numbers in controls, unit names and decimals by unit code, and the
// jump between an axis' two pages.

#include "mfc/Afx.h"

#include <string>

class CPageHost;

// AxisSetupTexts entry of the current language, as screen text.
std::string AxisSetupText(int entry);
// UnitNames entry of the current language; empty for a code outside 0..9.
std::string UnitName(int unitCode);
// The display decimals of a unit code; 0 for a code outside 0..9.
int UnitDecimalsOf(int unitCode);
// The unit of velocities of a unit code: its own name + "/s" for degrees and
// revolutions, else "mm/s".
std::string VelocityUnit(int unitCode);

// The first maxLength characters of control id's text.
std::string ItemText(const CWnd& page, int id, int maxLength = 31);
// FormatNumber into control id of the page.
void ShowNumber(CWnd& page, int id, double value, int decimals, int minDecimals);
// ParseNumber / ParseInteger of the first maxLength characters of control id.
double ReadNumber(const CWnd& page, int id, int maxLength = 31);
int ReadInteger(const CWnd& page, int id, int maxLength = 31);

void EnableItem(CWnd& page, int id, bool enable);
void CheckItem(CWnd& page, int id, bool checked);
bool IsItemChecked(const CWnd& page, int id);

// Selects item index of the list; none when index has no item.
void SelectItem(CComboBox& list, int index);
// The selected index stored into field (an int or a SharedValue<int>); with no
// selection the field keeps its value.
template <class Int>
void StoreSelection(const CComboBox& list, Int& field) {
    const int selected = list.GetCurSel();
    if (selected != CB_ERR) field = selected;
}

// Shows the page tree slot's page and gives the tree the focus.
void JumpToPageSlot(CPageHost& host, int slot);
