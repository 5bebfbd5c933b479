#pragma once
// Wildcard records of the copy step (CopyStep.h): a source name holding "*." copies
// every matching file, with "<RECURSIVE>" of the whole folder tree. A tree with more
// folders below its top than the limit is the record's error.

#include <cstddef>

namespace installer {

constexpr std::size_t kMaxSubfolders = 32760;

// Tests: a smaller limit; 0 puts kMaxSubfolders back.
void SetSubfolderLimitForTests(std::size_t limit);

}  // namespace installer
