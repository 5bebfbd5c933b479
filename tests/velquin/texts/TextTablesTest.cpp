/*
 * Checks the program's text tables in English, German and French. Each table is one flat array
 * with all entries of the first language, then those of the next, so Text works out the index from
 * language and entry. kTables lists the tables with their counts: the sweeping tests walk it
 * directly, while the tests of single entries go from an array through Find to its count. A table
 * must be in kTables for either to work.
 */
#include "velquin/texts/TextTables.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

// These are block numbers in a table's array, multiplied by the table's count in Text; they must
// match the order in which the languages are stored.
constexpr int kEnglish = 0;
constexpr int kGerman = 1;
constexpr int kFrench = 2;

// count is the number of entries in one language, so texts holds kLanguageCount times as many
// pointers.
struct Table {
    const char* name;
    const char* const* texts;
    int count;
};

// One name yields all three fields: TABLE(IoTexts) becomes {"IoTexts", IoTexts, kIoTextsCount}, so
// a table listed here needs a count constant named this way.
#define TABLE(name) \
    Table { #name, name, k##name##Count }
constexpr Table kTables[] = {
    TABLE(UnitNames),
    TABLE(PageNames),
    TABLE(ConnectTexts),
    TABLE(MainWindowTexts),
    TABLE(ManualMoveTexts),
    TABLE(IoTexts),
    TABLE(TerminalTexts),
    TABLE(MeanderTexts),
    TABLE(PositionListTexts),
    TABLE(InfoTexts),
    TABLE(AxisSetupTexts),
    TABLE(HdiTexts),
    TABLE(ClosedLoopTexts),
    TABLE(EtsTexts),
    TABLE(TriggerTexts),
    TABLE(SnapshotTexts),
    TABLE(ProgramSettingsTexts),
    TABLE(FunctionKeyTexts),
    TABLE(SyncTexts),
    TABLE(FirmwareTexts),
    TABLE(TrayvanceTexts),
    TABLE(EtsErrorTexts),
    TABLE(HdiDeviceNames),
};
#undef TABLE

// With a count of 20, French entry 3 is element 2 * 20 + 3 = 43. entry must stay below count:
// English entry 20 would be German entry 0.
std::string Text(const Table& table, int language, int entry) { return table.texts[language * table.count + entry]; }

// Tables are told apart by the address of their array. One missing from kTables throws, which
// fails the test instead of reading with a wrong count.
const Table& Find(const char* const* texts) {
    for (const auto& table : kTables) {
        if (table.texts == texts) return table;
    }
    throw std::logic_error("unknown table");
}

// Takes the language before the entry, while Expected lists them the other way round; both are
// int, so a swap would still compile.
std::string Entry(const char* const* texts, int language, int entry) { return Text(Find(texts), language, entry); }

TEST(TextTables, EveryEntryOfEveryLanguageExists) {
    int strings = 0;
    for (const auto& table : kTables) {
        for (int i = 0; i < kLanguageCount * table.count; ++i) {
            ASSERT_NE(table.texts[i], nullptr) << table.name << " element " << i;
            ++strings;
        }
    }
    // The total counts every language's copy: one entry added to a table raises it by
    // kLanguageCount, and this number has to follow.
    EXPECT_EQ(strings, 1686);
}

struct Expected {
    const char* const* table;
    int entry;
    int language;
    // One byte per character: 0xE9 is the accented e. A hex escape takes in all hex digits after
    // it, so a text such as "\xE9e" has to be split into two literals.
    const char* bytes;
};

// Exact bytes: non-ASCII ones, doubled and trailing blanks, line breaks, the
// misspellings the program shows, and the German and French texts that are fixed.
const Expected kExpected[] = {
    {UnitNames, 0, kEnglish, "\xB5steps"},
    {UnitNames, 1, kFrench, "\xB5m"},
    {UnitNames, 2, kEnglish, "mm"},
    {UnitNames, 9, kEnglish, "mm"},
    {UnitNames, 7, kEnglish, "\""},
    {UnitNames, 7, kGerman, "\""},
    {UnitNames, 3, kGerman, "Grad"},
    {UnitNames, 4, kGerman, "U"},
    {UnitNames, 3, kFrench, "deg"},
    {UnitNames, 4, kFrench, "rev"},
    {PageNames, 0, kEnglish, "Commands"},
    {PageNames, 0, kGerman, "Kommandos"},
    {PageNames, 0, kFrench, "Commande"},
    {PageNames, 1, kFrench, "D\xE9placer manuelle"},
    {PageNames, 11, kFrench, "Param\xE8tres"},
    {PageNames, 13, kEnglish, "[1] X-axis"},
    {PageNames, 16, kGerman, "[4] A-Achse"},
    {PageNames, 14, kFrench, "[2] Axe des Y"},
    {PageNames, 32, kGerman, "ETS[0]-Palvex2009"},
    {PageNames, 53, kFrench, "F-12"},
    {PageNames, 55, kFrench, "Mise \xE0 jour du firmware"},
    {PageNames, 60, kGerman, "Verbinden"},
    {PageNames, 60, kFrench, "Connecter la commande"},
    {MainWindowTexts, 1, kEnglish, "Help  (F1)"},
    {MainWindowTexts, 1, kGerman, "Hilfe  (F1)"},
    {MainWindowTexts, 2, kFrench, "\xC9tat des Axes"},
    {MainWindowTexts, 5, kFrench, "Pas de connexion."},
    {ConnectTexts, 11, kEnglish,
     "\"Fenlo_DLL.dll\" file not found.\n\nMake sure that the DLL file is in the program's "
     "directory.\n"},
    {ConnectTexts, 16, kEnglish,
     "Please remember to switch the Instruction Set back to Orvis mode\n\nYou will be asked to "
     "automatically switch back when closing Velquin.\n\nIf not, please switch back by sending "
     "the \"!ipreter 2\" and in addition optional \"save\" instruction."},
    {ConnectTexts, 20, kEnglish, "Offline Mode."},
    {ManualMoveTexts, 10, kEnglish, "CAL / RM\nSequence"},
    {ManualMoveTexts, 27, kEnglish, "Velocity seems too high:\n\n"},
    {ManualMoveTexts, 28, kEnglish, "\nSholud it be reduced to this limit value?"},
    {PositionListTexts, 8, kEnglish, "<-- Write to  Fenlo SnapShot Array"},
    {AxisSetupTexts, 44, kEnglish, "Swap\rCAL<->RM"},
    {AxisSetupTexts, 59, kEnglish,
     "Reminder:\r\n\r\nWrong assignment of the end switches\r\n\r\ncan damage the stage!"},
    {AxisSetupTexts, 67, kEnglish, "4 No zero crossing"},
    {ClosedLoopTexts, 3, kEnglish, "Until Targed (reduced current)"},
    {TriggerTexts, 35, kEnglish, "Trigger Mode unknown!\nAdditional settings may be neccessary."},
    {ProgramSettingsTexts, 2, kGerman, "Francais"},
    {ProgramSettingsTexts, 1, kFrench, "Deutsch"},
    {ProgramSettingsTexts, 11, kEnglish, "Signal dependend"},
    {ProgramSettingsTexts, 12, kGerman, "ETS Modus"},
    {ProgramSettingsTexts, 12, kFrench, "ETS Mode"},
    {FirmwareTexts, 17, kEnglish, "Open Firmware File: "},
    {FirmwareTexts, 31, kEnglish, "Firmware Update completed:\n\n"},
    {FirmwareTexts, 13, kGerman, "FENLO ostrel"},
    {FirmwareTexts, 9, kFrench, "FENLO PCI-E / VQ-E"},
    {HdiDeviceNames, 5, kEnglish, "Palvex2009 Z-Adapter with 2 axis Joystick"},
    {HdiDeviceNames, 5, kGerman, "Ger\xE4t 05"},
    {HdiDeviceNames, 9, kGerman, "Ger\xE4t 09"},
    {HdiDeviceNames, 6, kFrench, "Device 06"},
    {HdiDeviceNames, 18, kEnglish, "[Ignored]"},
    {EtsErrorTexts, 0, kGerman, "FEHLER"},
    {EtsErrorTexts, 0, kFrench, "ERREUR"},
    {EtsErrorTexts, 3, kEnglish, "Error writing to ETS"},
};

TEST(TextTables, EntriesHoldTheirExactBytes) {
    for (const auto& e : kExpected) {
        EXPECT_EQ(Entry(e.table, e.language, e.entry), e.bytes)
            << Find(e.table).name << " " << e.entry << " language " << e.language;
    }
}

// Slots whose label is the same word in every language.
TEST(TextTables, SharedPageLabelsAreTheSameInAllLanguages) {
    const Table& pages = Find(PageNames);
    for (int slot : {9, 10, 22, 26, 27, 28, 31, 35, 40, 43, 48, 53, 57, 61}) {
        EXPECT_EQ(Text(pages, kGerman, slot), Text(pages, kEnglish, slot)) << slot;
        EXPECT_EQ(Text(pages, kFrench, slot), Text(pages, kEnglish, slot)) << slot;
    }
}

// Only the ends are fixed; the words between may differ. The blank in a prefix counts: "4 "
// accepts "4 No zero crossing" but not a text that begins with "40".
struct Shape {
    const char* const* table;
    int entry;
    const char* prefix;  // every language begins with it
    const char* suffix;  // every language ends with it
};

// Texts that others are joined to, or that name a setting value by their first
// number, keep that shape in every language.
const Shape kShapes[] = {
    {ManualMoveTexts, 16, ": ", ""}, {ManualMoveTexts, 27, "", ":\n\n"}, {ManualMoveTexts, 28, "\n", "?"},
    {InfoTexts, 16, ", ", ""},       {FirmwareTexts, 17, "", " "},       {FirmwareTexts, 31, "", "\n\n"},
    {AxisSetupTexts, 63, "0 ", ""},  {AxisSetupTexts, 67, "4 ", ""},     {ClosedLoopTexts, 8, "0 ", ""},
    {ClosedLoopTexts, 13, "5 ", ""}, {ClosedLoopTexts, 26, "0:", ""},    {ClosedLoopTexts, 30, "4:", ""},
};

TEST(TextTables, JoinedAndNumberedTextsKeepTheirShapeInEveryLanguage) {
    for (const auto& shape : kShapes) {
        for (int language = 0; language < kLanguageCount; ++language) {
            const std::string text = Entry(shape.table, language, shape.entry);
            EXPECT_TRUE(text.starts_with(shape.prefix) && text.ends_with(shape.suffix))
                << Find(shape.table).name << " " << shape.entry << " language " << language;
        }
    }
}

TEST(TextTables, SetupLabelsKeepTheirCarriageReturnsInEveryLanguage) {
    for (int language = 0; language < kLanguageCount; ++language) {
        const std::string swap = Entry(AxisSetupTexts, language, 44);
        // This label breaks its line with a lone carriage return, so one '\r' and no '\n' is right
        // here.
        EXPECT_EQ(std::count(swap.begin(), swap.end(), '\r'), 1) << language;
        EXPECT_EQ(swap.find('\n'), std::string::npos) << language;

        const std::string reminder = Entry(AxisSetupTexts, language, 59);
        // Two breaks with a blank line make four CR LF pairs, as in the English text: one after
        // "Reminder:" and one in the middle of the sentence.
        EXPECT_EQ(std::count(reminder.begin(), reminder.end(), '\n'), 4) << language;
        for (std::size_t i = 0; i < reminder.size(); ++i) {
            if (reminder[i] == '\n') {
                EXPECT_TRUE(i > 0 && reminder[i - 1] == '\r') << language;
            }
            if (reminder[i] == '\r') {
                // At the last character i + 1 equals size(), where operator[] gives a null
                // character: a trailing carriage return fails the check without reading past the
                // end.
                EXPECT_EQ(reminder[i + 1], '\n') << language;
            }
        }
    }
}

// A '%' would turn into a conversion where a page builds a message around a text.
TEST(TextTables, NoTextContainsAFormatCharacter) {
    for (const auto& table : kTables) {
        for (int i = 0; i < kLanguageCount * table.count; ++i) {
            // strchr gives null when the character is absent. The check is not fatal, so one run
            // names every listed text with a '%'.
            EXPECT_EQ(std::strchr(table.texts[i], '%'), nullptr) << table.name << " element " << i;
        }
    }
}

}  // namespace
