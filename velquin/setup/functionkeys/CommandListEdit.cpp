/*
 * Applies at most one rule per call to the typed list, the first that matches, and keeps the
 * selection within the resulting text.
 */
#include "velquin/setup/functionkeys/CommandListEdit.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxLength = 62;

}  // namespace

bool FilterCommandList(CommandListEdit& edit) {
    std::string& text = edit.text;
    const int length = static_cast<int>(text.size());
    // The position is used as an iterator offset and an erase index below, so it must lie within
    // the text.
    edit.end = std::clamp(edit.end, 0, length);
    if (text.size() > kMaxLength) {
        text.erase(edit.end > 0 ? edit.end - 1 : length - 1, 1);
        if (text.size() > kMaxLength) text.resize(kMaxLength);
        edit.end = std::max(edit.end - 1, 0);
    } else if (text.find('?') != std::string::npos) {
        // Only the '?' before the selection's end shift it: in "A?B?" with end 3, it moves to 2.
        edit.end -= static_cast<int>(std::count(text.begin(), text.begin() + edit.end, '?'));
        std::erase(text, '?');
    } else if (const auto comma = text.find(','); comma != std::string::npos) {
        text[comma] = '.';
    } else {
        return false;
    }
    edit.end = std::min(edit.end, static_cast<int>(text.size()));
    edit.start = std::clamp(edit.start, 0, edit.end);
    return true;
}
