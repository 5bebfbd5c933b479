#pragma once
// How the run's helpers tell the user about a failure: the message form Notice1 with
// the text as its TheCaptionLine, or, in a very silent install (SilentMode 2), the
// silent error file that a calling program reads. The user interface lies above this
// module, so it hands in the form at start-up (SetNoticeForm); until then a notice
// shows nothing.

#include <string>

namespace installer {

using NoticeForm = void (*)(const std::string& text);
void SetNoticeForm(NoticeForm form);

// Shows text in the message form and returns when the user has closed it.
void ShowNotice(const std::string& text);

// ShowNotice(text), or in SilentMode 2 WriteSilentErrorFile(silentText).
void ShowNoticeOrSilentError(const std::string& text, const std::string& silentText);

// TempFolder\qormreturnerror.dat holds text as its only line (an older file replaced);
// errors ignored.
void WriteSilentErrorFile(const std::string& text);

}  // namespace installer
