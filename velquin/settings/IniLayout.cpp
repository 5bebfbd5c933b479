/*
 * Runs a settings layout in both directions: ApplyIniLine sends each key and value already cut
 * from the file to the matching entry's callback, and WriteIniLayout writes the same entries back
 * as text. Between lines, the caller's IniReadState carries the current section, so one state must
 * serve a whole file. IndexIniLayout has to run after the last change to the sections, because
 * ApplyIniLine looks entries up through the index lists it builds.
 */
#include "velquin/settings/IniLayout.h"

#include "velquin/settings/IniValueWriter.h"

#include <algorithm>
#include <stdexcept>

IniLineResult ApplyIniLine(const IniLayout& layout, std::string_view key, std::string_view value, IniReadState& state) {
    // Tested before any section, so the marker wins even inside a bracketed key. An empty marker
    // would be found in every key and end the read at once.
    if (key.find(layout.stopMarker) != std::string_view::npos) return IniLineResult::Stop;
    // Every section name begins with '[', so only such a key can name one.
    if (key.find('[') != std::string_view::npos) {
        // The first name contained in the key wins, so if one name contains another, the longer
        // must come first.
        for (std::size_t i = 0; i < layout.sections.size(); ++i) {
            const IniSection& section = layout.sections[i];
            if (key.find(section.name) != std::string_view::npos) {
                state.section = static_cast<int>(i);
                // Counts headings, not distinct sections: a section that appears twice adds 2.
                if (section.counted) ++state.sectionCount;
                return IniLineResult::Continue;
            }
        }
        // Without this reset, the keys under an unknown heading would land in the section before
        // it.
        state.section = -1;
        return IniLineResult::Continue;
    }
    if (state.section < 0) return IniLineResult::Continue;
    const IniSection& section = layout.sections[static_cast<std::size_t>(state.section)];
    if (section.program && state.programSections == ProgramSections::Skip) return IniLineResult::Continue;
    // Runs even for a key that no entry matches, but not in a skipped program section.
    if (section.onAnyKey) section.onAnyKey();
    const std::vector<std::size_t>& order = layout.readOrders[static_cast<std::size_t>(state.section)];
    // The search relies on the ordering made by IndexIniLayout; among equal keys it lands on the
    // entry listed first.
    const auto found = std::lower_bound(order.begin(), order.end(), key,
                                        [&](std::size_t i, std::string_view k) { return section.entries[i].key < k; });
    if (found != order.end() && section.entries[*found].key == key) section.entries[*found].apply(value);
    return IniLineResult::Continue;
}

void IndexIniLayout(IniLayout& layout) {
    // Replaces any earlier index, so calling this again after a change is enough.
    layout.readOrders.assign(layout.sections.size(), {});
    for (std::size_t s = 0; s < layout.sections.size(); ++s) {
        const IniSection& section = layout.sections[s];
        std::vector<std::size_t>& order = layout.readOrders[s];
        for (std::size_t i = 0; i < section.entries.size(); ++i)
            if (section.entries[i].apply) order.push_back(i);
        // Stable: of two entries with one key the first is read, as a file reader scanning in order would.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return section.entries[a].key < section.entries[b].key; });
    }
}

void WriteIniLayout(std::FILE* file, const IniLayout& layout) {
    for (const std::size_t index : layout.writeOrder) {
        const IniSection& section = layout.sections[index];
        WriteIniLine(file, section.name);
        for (const IniEntry& entry : section.entries)
            if (entry.text) WriteIniText(file, entry.key, entry.text());
        WriteIniLine(file, "");
    }
}

std::size_t SectionIndex(const IniLayout& layout, std::string_view name) {
    for (std::size_t i = 0; i < layout.sections.size(); ++i)
        if (layout.sections[i].name == name) return i;
    throw std::logic_error("settings layout has no section " + std::string(name));
}
