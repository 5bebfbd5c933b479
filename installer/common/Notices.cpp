#include "installer/common/Notices.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"

namespace installer {

namespace {
NoticeForm g_noticeForm = nullptr;
}  // namespace

void SetNoticeForm(NoticeForm form) { g_noticeForm = form; }

void ShowNotice(const std::string& text) {
    if (g_noticeForm != nullptr) g_noticeForm(text);
}

void ShowNoticeOrSilentError(const std::string& text, const std::string& silentText) {
    if (Globals.SilentMode == 2)
        WriteSilentErrorFile(silentText);
    else
        ShowNotice(text);
}

void WriteSilentErrorFile(const std::string& text) {
    WriteWholeFile(Folders.TempFolder + "\\qormreturnerror.dat", text + "\r\n");
}

}  // namespace installer
