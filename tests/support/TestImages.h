#pragma once
// Where tests keep the pictures they render for a person to look at: one folder in
// the build tree (test-images/), each file named after the running test, so that
// parallel runs and other build trees never overwrite each other's.

#include <string>
#include <string_view>

namespace fenlo_test {

// "<build>/test-images/<Suite>.<Test>-<name>"; creates the folder.
std::string ImagePath(std::string_view name);

}  // namespace fenlo_test
