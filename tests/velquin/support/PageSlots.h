#pragma once
// Page tree slots that tests in several files select.

namespace operation_test {

inline constexpr int kIo1Slot = 7;
inline constexpr int kMultiIoSlot = 8;
inline constexpr int kHdiSlot = 57;
inline constexpr int kInfoSlot = 61;

}  // namespace operation_test
