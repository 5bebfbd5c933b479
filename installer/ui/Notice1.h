#pragma once
// The installer's modal message form: the text is Install.TheCaptionLine, the caption
// Install.TheCaptionFrmCapt when set (then emptied), else the UI text "Notice"; one
// OK button. Show returns when the user has closed the form.

#include <string>

namespace installer::Notice1 {

void Show();

// The notice hook of the layers below (SetNoticeForm): text as TheCaptionLine, then Show.
void ShowText(const std::string& text);

}  // namespace installer::Notice1
