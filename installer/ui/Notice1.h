#pragma once
// The installer's modal message form: the text is Install.TheCaptionLine, the caption
// Install.TheCaptionFrmCapt when set (then emptied), else the UI text "Notice"; one
// OK button. Show returns when the user has closed the form.

namespace installer::Notice1 {

void Show();

}  // namespace installer::Notice1
