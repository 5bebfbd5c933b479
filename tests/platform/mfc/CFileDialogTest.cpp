/*
 * Checks how a file dialog passes its settings on and how it takes back the answer. Each test
 * queues a cancel or a path, runs DoModal, and then inspects the recorded request. Queueing has to
 * come first, because DoModal uses the answer while it runs.
 */
#include "mfc/CFileDialog.h"

#include <gtest/gtest.h>

#include "win32/TestDriver.h"

namespace {

class CFileDialogTest : public ::testing::Test {
protected:
    void TearDown() override { win32test::ResetModals(); }
};

TEST_F(CFileDialogTest, TheFilterIsHandedOverAsDescriptionPatternPairs) {
    // The filter string alternates descriptions and patterns between bars. One pattern may list
    // several masks joined by semicolons, and these stay together as one string.
    struct Case {
        const char* filter;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    const Case cases[] = {
        {"Text (*.txt)|*.txt|All (*.*)|*.*||", {{"Text (*.txt)", "*.txt"}, {"All (*.*)", "*.*"}}},
        {"INI files (*.ini)|*.ini;*.vx||", {{"INI files (*.ini)", "*.ini;*.vx"}}},
        {"Hex|*.hex", {{"Hex", "*.hex"}}},  // no closing "||": still ends properly
    };
    for (const auto& c : cases) {
        // Drops the previous round's record, so the size check sees one request only.
        win32test::ResetModals();
        win32test::CancelFileDialog();
        // TRUE asks for an open dialog, which the request reports as save being false.
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, c.filter);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        const auto records = win32test::FileDialogs();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].request.filters, c.expected) << c.filter;
        EXPECT_FALSE(records[0].request.save);
    }
}

TEST_F(CFileDialogTest, AnAnsweredSaveDialogGivesThePathAndItsParts) {
    win32test::AnswerFileDialog("/data/setup/Velquin.ini");
    CFileDialog dialog(FALSE, "ini", "default.ini", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "INI files (*.ini) |*.ini|All files (*.*) |*.*||");
    // Set between construction and DoModal, so the title is in place when the request is made.
    dialog.m_ofn.lpstrTitle = "Save Velquin Setup INI File: ";
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The path comes from the answer, not from the suggested "default.ini". The name is what
    // follows the last slash, and the title is that name without ".ini".
    EXPECT_EQ(dialog.GetPathName(), "/data/setup/Velquin.ini");
    EXPECT_EQ(dialog.GetFileName(), "Velquin.ini");
    EXPECT_EQ(dialog.GetFileExt(), "ini");
    EXPECT_EQ(dialog.GetFileTitle(), "Velquin");

    const auto records = win32test::FileDialogs();
    ASSERT_EQ(records.size(), 1u);
    const auto& request = records[0].request;
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Save Velquin Setup INI File: ");
    EXPECT_EQ(request.defaultName, "default.ini");
    EXPECT_EQ(request.defaultExt, "ini");
    EXPECT_TRUE(request.flags & OFN_OVERWRITEPROMPT);
}

}  // namespace
