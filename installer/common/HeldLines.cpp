#include "installer/common/HeldLines.h"

#include <algorithm>

namespace installer {

namespace {

// A copy under way holds a part of one line or so: its line is made in the room of one
// written before. Enough for the parts one write of 64 KiB of copy lines takes out.
constexpr std::size_t kSpareParts = 512;
constexpr std::size_t kSparePartBytes = 512;

}  // namespace

void HeldLines::AppendTo(std::string& part, std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    // Grown once for the whole line; a part that holds one line is made at its size.
    if (part.size() + size > part.capacity()) part.reserve(std::max(part.size() + size, 2 * part.capacity()));
    for (const std::string_view piece : pieces) part += piece;
    size_ += size;
}

void HeldLines::Append(std::initializer_list<std::string_view> pieces) { AppendTo(parts_.back(), pieces); }

void HeldLines::AppendAt(Mark mark, std::initializer_list<std::string_view> pieces) {
    AppendTo(parts_[PartOf(mark)], pieces);
}

HeldLines::Mark HeldLines::AddMark() {
    closed_.push_back(false);
    if (spare_.empty()) {
        parts_.emplace_back();
    } else {
        parts_.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    return firstMark_ + closed_.size() - 1;
}

void HeldLines::Close(Mark mark) { closed_[PartOf(mark)] = true; }

void HeldLines::DropAfter(Mark mark) {
    const std::size_t part = PartOf(mark);
    for (std::size_t i = part + 1; i < parts_.size(); ++i) size_ -= parts_[i].size();
    parts_.resize(part + 1);
    parts_.emplace_back();
    closed_.resize(part + 1);
}

const std::string& HeldLines::TakeWritable() {
    std::string& out = taken_;
    out.clear();
    out.reserve(size_);
    for (;;) {
        out += parts_.front();
        if (closed_.empty() || !closed_.front()) {
            parts_.front().clear();
            break;
        }
        if (spare_.size() < kSpareParts && parts_.front().capacity() <= kSparePartBytes) {
            parts_.front().clear();
            spare_.push_back(std::move(parts_.front()));
        }
        parts_.pop_front();
        closed_.pop_front();
        ++firstMark_;
    }
    size_ -= out.size();
    return out;
}

}  // namespace installer
