#include "installer/common/HeldLines.h"

namespace installer {

void HeldLines::Append(std::string_view text) {
    parts_.back() += text;
    size_ += text.size();
}

void HeldLines::AppendAt(Mark mark, std::string_view text) {
    parts_[PartOf(mark)] += text;
    size_ += text.size();
}

HeldLines::Mark HeldLines::AddMark() {
    closed_.push_back(false);
    parts_.emplace_back();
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

std::string HeldLines::TakeWritable() {
    std::string out;
    for (;;) {
        out += parts_.front();
        if (closed_.empty() || !closed_.front()) {
            parts_.front().clear();
            break;
        }
        parts_.pop_front();
        closed_.pop_front();
        ++firstMark_;
    }
    size_ -= out.size();
    return out;
}

}  // namespace installer
