#pragma once
// The controller's replies waiting on the line: one text per line, oldest first,
// without CR/LF. Not locked: the controller that owns it guards it.

#include <deque>
#include <optional>
#include <string>

namespace fenlo::sim {

class ReplyQueue {
public:
    void Push(std::string line) { lines_.push_back(std::move(line)); }
    std::optional<std::string> Pop();
    [[nodiscard]] bool Empty() const { return lines_.empty(); }
    void Clear() { lines_.clear(); }
    [[nodiscard]] std::size_t Size() const { return lines_.size(); }
    // Removes and returns the lines from index first on.
    std::deque<std::string> TakeFrom(std::size_t first);

private:
    std::deque<std::string> lines_;
};

}  // namespace fenlo::sim
