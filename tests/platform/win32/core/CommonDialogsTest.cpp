/*
 * Runs the common file and folder dialogs against answers given beforehand, with nobody at the
 * screen. A test queues an answer or a cancellation, makes the call, and then checks the caller's
 * buffers and the log of what was asked. The answer has to come before the call, because a call
 * that finds none counts as cancelled.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "TestWindow.h"

namespace {

using namespace coretest;
using CommonDialogs = CoreTest;

OPENFILENAME Ofn(char* buffer, DWORD size) {
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof(ofn);
    // Pairs of name and pattern, each ended by a null. The literal's own terminator adds the
    // second null that closes the list.
    ofn.lpstrFilter = "Settings (*.ini)\0*.ini\0All files\0*.*\0";
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = size;
    ofn.lpstrTitle = "Save settings";
    ofn.lpstrDefExt = "ini";
    ofn.Flags = OFN_OVERWRITEPROMPT;
    return ofn;
}

TEST_F(CommonDialogs, AChosenFileGetsTheDefaultExtension) {
    char file[MAX_PATH] = "setup.ini";
    OPENFILENAME ofn = Ofn(file, MAX_PATH);
    win32test::AnswerFileDialog("/home/user/stage");
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_STREQ(file, "/home/user/stage.ini");
    // "/home/user/" is 11 characters long, so the file name starts at index 11.
    EXPECT_EQ(ofn.nFileOffset, 11);
    EXPECT_STREQ(file + ofn.nFileExtension, "ini");
    const auto log = win32test::FileDialogs();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].request.save);
    EXPECT_EQ(log[0].request.title, "Save settings");
    // The log keeps the name the buffer held before the answer overwrote it.
    EXPECT_EQ(log[0].request.defaultName, "setup.ini");
    EXPECT_EQ(log[0].request.flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT));
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(log[0].request.filters, (Filters{{"Settings (*.ini)", "*.ini"}, {"All files", "*.*"}}));
}

TEST_F(CommonDialogs, CancelTooSmallAndUnanswered) {
    char small[8] = "";
    OPENFILENAME ofn = Ofn(small, sizeof(small));
    win32test::AnswerFileDialog("/a/long/path.ini");
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // The path needs 16 characters and a terminator, but the buffer holds 8 bytes.
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    win32test::CancelFileDialog();
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // A cancellation is no error, so the code of the failed call before it is gone.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_FALSE(GetOpenFileName(&ofn));  // nobody there: cancelled
    const auto log = win32test::FileDialogs();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[1].answered);
    EXPECT_FALSE(log[2].answered);
}

TEST_F(CommonDialogs, TheFolderBrowser) {
    char name[MAX_PATH] = {};
    BROWSEINFO info{};
    info.pszDisplayName = name;
    info.lpszTitle = "Choose the folder";
    win32test::AnswerFolder("/opt/stage/data");
    const PIDLIST_ABSOLUTE pidl = SHBrowseForFolder(&info);
    ASSERT_TRUE(pidl);
    char path[MAX_PATH] = {};
    EXPECT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_STREQ(path, "/opt/stage/data");
    EXPECT_STREQ(name, "data");
    // The caller owns the returned list and frees it, after the path has been read from it.
    CoTaskMemFree(pidl);
    win32test::CancelFolder();
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
    EXPECT_EQ(win32test::FolderDialogs().at(0).request.title, "Choose the folder");
}

}  // namespace
