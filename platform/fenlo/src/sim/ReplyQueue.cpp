/*
 * Hands out queued lines in order, singly from the front or as a tail.
 */
#include "fenlo/ReplyQueue.h"

namespace fenlo::sim {

std::optional<std::string> ReplyQueue::Pop() {
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

std::deque<std::string> ReplyQueue::TakeFrom(std::size_t first) {
    std::deque<std::string> taken;
    // With five lines and first 3, the last two move out; first 5 takes none.
    if (first < lines_.size()) {
        taken.assign(lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end());
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end());
    }
    return taken;
}

}  // namespace fenlo::sim
