#pragma once
// The uninstaller's message form Notice2 as the lower layers reach it: the forms hand
// in the form at start-up (SetNotice2Form); until then a notice shows nothing.

#include <string>

namespace uninstaller {

// Shows text with the caption (empty: the form's own, text 8 "Notice") and returns
// when the user has closed it.
using Notice2Hook = void (*)(const std::string& text, const std::string& caption);
void SetNotice2Form(Notice2Hook form);

// Question.TheCaptionLine = text, then the form.
void ShowNotice2(const std::string& text, const std::string& caption = {});

}  // namespace uninstaller
