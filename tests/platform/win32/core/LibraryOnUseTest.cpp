// Libraries loaded on first use: the entries of one that is there, and a run that goes
// on without one that is missing, said once on standard error.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "win32/LibraryOnUse.h"

namespace {

TEST(LibraryOnUseTest, LoadsOnTheFirstBindAndBindsItsEntries) {
    win32::LibraryOnUse library("libc.so.6", "no C library");
    EXPECT_FALSE(library.Loaded());
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(library.Bind(length, "strlen"));
    EXPECT_TRUE(library.Loaded());
    EXPECT_EQ(length("four"), 4u);
}

// A missing library or entry is said once, naming it and what goes without it; every
// later bind fails quietly.
TEST(LibraryOnUseTest, AMissingLibraryOrEntryIsSaidOnceAndBindsNothing) {
    struct Case {
        const char* file;
        const char* entry;
        const char* said;
    };
    const Case cases[] = {
        {"libfenlo-no-such-library.so.1", "Anything", "libfenlo-no-such-library.so.1"},
        {"libc.so.6", "fenlo_no_such_entry", "libc.so.6 has no fenlo_no_such_entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        win32::LibraryOnUse library(c.file, "no test sound");
        void (*entry)() = nullptr;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(library.Bind(entry, c.entry));
        EXPECT_FALSE(library.Bind(entry, c.entry));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(entry, nullptr);
        EXPECT_NE(said.find(": no test sound: "), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;  // one line, once
    }
}

// A table is bound whole or not at all: one missing entry leaves the user without the
// library rather than with a table that crashes on its first call of that entry.
TEST(LibraryOnUseTest, ATableIsBoundWholeOrNotAtAll) {
    struct Strings {
        decltype(&std::strlen) length = nullptr;
        decltype(&std::strcmp) compare = nullptr;
    };
    using win32::LibraryEntry;
    win32::LibraryOnUse library("libc.so.6", "no C library");
    const std::optional<Strings> whole =
        library.BindAll(LibraryEntry{&Strings::length, "strlen"}, LibraryEntry{&Strings::compare, "strcmp"});
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->length("four"), 4u);
    EXPECT_LT(whole->compare("a", "b"), 0);

    testing::internal::CaptureStderr();
    const std::optional<Strings> part = library.BindAll(LibraryEntry{&Strings::length, "strlen"},
                                                        LibraryEntry{&Strings::compare, "fenlo_no_such_compare"});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(part.has_value());
    EXPECT_NE(said.find("libc.so.6 has no fenlo_no_such_compare"), std::string::npos) << said;
}

}  // namespace
