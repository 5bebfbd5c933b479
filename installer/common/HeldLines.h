#pragma once
// Log lines held back before they are written, with marks: places for lines that are
// decided later (the outcome of a copy still under way). Every line after an open mark
// waits until the mark closes, so the lines come out in the order of the events they
// tell, whenever each was decided.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

class HeldLines {
public:
    using Mark = std::uint64_t;

    // The pieces one after another.
    void Append(std::initializer_list<std::string_view> pieces);
    void Append(std::string_view text) { Append({text}); }
    // Into the open mark's place: after what came before the mark, before what follows it.
    void AppendAt(Mark mark, std::initializer_list<std::string_view> pieces);
    void AppendAt(Mark mark, std::string_view text) { AppendAt(mark, {text}); }
    Mark AddMark();
    void Close(Mark mark);
    // Drops what was appended after the open mark, with the later marks: what is
    // appended next follows the mark's own place.
    void DropAfter(Mark mark);
    // Takes out what can be written now: everything before the first open mark. Valid
    // until the next call: its room is kept for the next (a write of 64 KiB each time).
    const std::string& TakeWritable();
    // Gives back that room (the log closed).
    void FreeTakenRoom() { std::string().swap(taken_); }
    [[nodiscard]] std::size_t Size() const { return size_; }

private:
    [[nodiscard]] std::size_t PartOf(Mark mark) const { return static_cast<std::size_t>(mark - firstMark_); }
    void AppendTo(std::string& part, std::initializer_list<std::string_view> pieces);

    std::deque<std::string> parts_{std::string()};  // parts_[i] ends at mark firstMark_ + i; the last at none
    std::deque<bool> closed_;                       // of each mark, from firstMark_ on
    std::vector<std::string> spare_;                // parts written out, empty, kept for their room
    std::string taken_;                             // what TakeWritable took out last
    Mark firstMark_ = 0;
    std::size_t size_ = 0;
};

}  // namespace installer
