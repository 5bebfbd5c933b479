#pragma once
// Fields the user types numbers into. A text that is not a number is never taken
// as 0: storing leaves the record's value as it was, and an action that would send
// the page's values first names the field in a box, in the user's language, and
// sends nothing.

#include "mfc/Afx.h"

#include <span>
#include <string>

#include "velquin/setup/shared/SetupFields.h"
#include "velquin/texts/NumberHelpers.h"

// Control id's number into field (a double, an int or their SharedValue); a text
// that is not a number leaves field as it was.
template <class Field>
void StoreNumber(const CWnd& page, int id, Field& field, int maxLength = 31) {
    const std::string text = ItemText(page, id, maxLength);
    if (IsNumberText(text)) field = ParseNumber(text);
}
template <class Field>
void StoreInteger(const CWnd& page, int id, Field& field, int maxLength = 31) {
    const std::string text = ItemText(page, id, maxLength);
    if (IsNumberText(text)) field = ParseInteger(text);
}

// True when control id holds a number or nothing. Otherwise a warning box names
// the field (name) and its text, the field gets the focus with its text selected,
// and the result is false.
[[nodiscard]] bool FieldHoldsNumber(CWnd& page, int id, const std::string& name);

// True when each listed field holds a number or nothing. Otherwise the first other
// one is named in a warning box (its label, the static text before it, then
// `which`, an axis letter say), gets the focus with its text selected, and the
// result is false.
[[nodiscard]] bool FieldsHoldNumbers(CWnd& page, std::span<const int> ids, const std::string& which = {});
