/*
 * Prefixes a picture's file name with the running test's, where NameFrom turns "Suite.Test" into
 * "Suite_Test"; outside a test there is no prefix.
 */
#include "TestImages.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestNames.h"

namespace fenlo_test {

std::string ImagePath(std::string_view name) {
    const std::filesystem::path folder = FENLO_TEST_IMAGE_DIR;
    std::filesystem::create_directories(folder);
    const ::testing::TestInfo* running = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string file = running ? NameFrom(std::string(running->test_suite_name()) + "." + running->name()) + "-" : "";
    file += name;
    return (folder / file).string();
}

}  // namespace fenlo_test
