/*
 * Small helpers between the setup pages' controls and their values: they look up texts by language
 * and unit code, move text and numbers in and out of controls, and set check marks and selections.
 * Reading and showing go through ItemText and FormatNumber, so length limits and number formats
 * are handled alike on each page.
 */
#include "velquin/setup/shared/SetupFields.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/page/PageHost.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"

namespace {

// Guards the lookups by unit code, since a bad code would otherwise index outside the tables.
bool ValidUnit(int unitCode) { return unitCode >= 0 && unitCode < kUnitCodeCount; }

}  // namespace

std::string AxisSetupText(int entry) { return AxisSetupTexts[ProgramSettings.Language * kAxisSetupTextsCount + entry]; }

std::string UnitName(int unitCode) {
    if (!ValidUnit(unitCode)) return {};
    return UnitNames[ProgramSettings.Language * kUnitNamesCount + unitCode];
}

int UnitDecimalsOf(int unitCode) { return ValidUnit(unitCode) ? ControllerState.UnitDecimals[unitCode].load() : 0; }

std::string VelocityUnit(int unitCode) {
    // Codes other than 3 and 4 take the name of unit 2, and so does a code outside 0..9.
    return (unitCode == 3 || unitCode == 4 ? UnitName(unitCode) : UnitName(2)) + "/s";
}

std::string ItemText(const CWnd& page, int id, int maxLength) {
    CString text;
    page.GetDlgItemText(id, text);
    std::string value(static_cast<LPCTSTR>(text));
    // Longer text is cut, not refused, so a number typed past the limit is parsed from its first
    // characters.
    if (static_cast<int>(value.size()) > maxLength) value.resize(maxLength);
    return value;
}

void ShowNumber(CWnd& page, int id, double value, int decimals, int minDecimals) {
    page.SetDlgItemText(id, FormatNumber(value, decimals, minDecimals).c_str());
}

// Parses without asking IsNumberText; StoreNumber is the one that keeps the old value when the
// text is no number.
double ReadNumber(const CWnd& page, int id, int maxLength) { return ParseNumber(ItemText(page, id, maxLength)); }

int ReadInteger(const CWnd& page, int id, int maxLength) { return ParseInteger(ItemText(page, id, maxLength)); }

void EnableItem(CWnd& page, int id, bool enable) {
    if (CWnd* item = page.GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

void CheckItem(CWnd& page, int id, bool checked) { page.CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }

// A box in the third, indeterminate state counts as not checked.
bool IsItemChecked(const CWnd& page, int id) { return page.IsDlgButtonChecked(id) == BST_CHECKED; }

// Index -1 clears the selection. StoreSelection then leaves its field alone, so a setting without
// a list item survives being shown and stored.
void SelectItem(CComboBox& list, int index) { list.SetCurSel(index >= 0 && index < list.GetCount() ? index : -1); }

void JumpToPageSlot(CPageHost& host, int slot) {
    host.SelectPageSlot(slot);
    // Done last, so the focus ends in the tree even if selecting the page moved it.
    if (CWnd* tree = host.MainWindow().GetDlgItem(IDC_PAGE_TREE)) tree->SetFocus();
}
