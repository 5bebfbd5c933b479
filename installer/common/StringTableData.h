#pragma once
// The rows of the installer's string table (StringTable.h), kept in more than one
// file: the start-up's texts and the forms' texts.

#include <array>
#include <span>

#include "installer/common/StringTable.h"

namespace installer {

// One text in the twelve languages, in the order of the bases; null: only the English
// text is known, the other languages show it too.
struct TableText {
    int number;
    std::array<const char*, kLanguageCount> texts;
};

// The texts of the message, success and install forms.
std::span<const TableText> FormTableTexts();

}  // namespace installer
