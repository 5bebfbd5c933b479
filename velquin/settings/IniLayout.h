#pragma once
// A settings file layout as data: its sections, each with its keys bound to the
// settings records. One layout drives both directions, so that the writer's keys
// and the reader's keys cannot drift apart.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One key of a section.
struct IniEntry {
    std::string key;
    std::function<std::string()> text;            // the value as written; empty: never written
    std::function<void(std::string_view)> apply;  // stores a value read; empty: never read
};

// Every member has an initializer, so a designated initializer may leave any out.
struct IniSection {
    std::string name{};                // with brackets, "[Common]"
    bool counted = false;              // reading it makes the read count as successful
    bool program = false;              // skipped while program settings are skipped
    std::function<void()> onAnyKey{};  // runs before each key of the section is looked at
    std::vector<IniEntry> entries{};
};

struct IniLayout {
    std::vector<IniSection> sections;     // in the order in which the reader tests their names
    std::vector<std::size_t> writeOrder;  // the sections that the writer writes, in order
    std::string stopMarker;               // a key holding it ends the read with failure
    // Per section, the entries read, sorted by key (IndexIniLayout): derived, so kept
    // apart from the sections that builders write as plain lists.
    std::vector<std::vector<std::size_t>> readOrders;
};

enum class ProgramSections { Read, Skip };

// The reader's state across the lines of one file.
struct IniReadState {
    int sectionCount = 0;  // counted sections recognised so far
    int section = -1;      // index into IniLayout::sections; -1 none
    ProgramSections programSections = ProgramSections::Read;
};

enum class IniLineResult { Continue, Stop };

// Applies one key and value: a section name (found anywhere in the key) becomes the
// current section; another key containing '[' leaves no section current; any
// other key goes to the current section's entry of that name (exact, case-sensitive).
IniLineResult ApplyIniLine(const IniLayout& layout, std::string_view key, std::string_view value, IniReadState& state);

// Sorts each section's readable entries by key for the reader; a builder calls it once
// its layout is complete.
void IndexIniLayout(IniLayout& layout);

// Writes the sections of writeOrder, each followed by an empty line.
void WriteIniLayout(std::FILE* file, const IniLayout& layout);

// The index of the section with that name; the layout must hold it.
std::size_t SectionIndex(const IniLayout& layout, std::string_view name);
