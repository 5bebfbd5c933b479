/*
 * Routes failure texts either to a form callback or to a file, depending on Globals.SilentMode.
 * The callback is kept in g_noticeForm and is called directly, so the caller goes on when it
 * returns.
 */
#include "installer/common/Notices.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/SystemQueries.h"

namespace installer {

namespace {
NoticeForm g_noticeForm = nullptr;
}  // namespace

void SetNoticeForm(NoticeForm form) { g_noticeForm = form; }

void ShowNotice(const std::string& text) {
    // Recorded before the form is tested, so the text is kept even when no form is set.
    Globals.LastNoticeText = text;
    if (g_noticeForm != nullptr) g_noticeForm(text);
}

void ShowNoticeOrSilentError(const std::string& text, const std::string& silentText) {
    if (Globals.SilentMode == 2)
        WriteSilentErrorFile(silentText);
    else
        ShowNotice(text);
}

void WriteSilentErrorFile(const std::string& text) {
    // A definition that cannot be loaded ends before the system folders are known.
    std::string folder = Folders.TempFolder;
    if (folder.empty()) folder = GetTempFolder();
    // Drops a trailing backslash, since the file name below brings its own.
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    WriteWholeFile(folder + "\\qormreturnerror.dat", text + "\r\n");
    Globals.SilentErrorWritten = true;
}

}  // namespace installer
