#pragma once
// The installer's modal message form. The text is Install.TheCaptionLine; the caption
// Install.TheCaptionFrmCapt when set (then emptied), else the UI text "Notice". Below
// the text: OK, and when they apply "Don't remove Installation LOG file" (the log lies
// in the program folder after a critical error) and "Do not restart now - I will
// restart later" (Install.PatchReboot). The form grows with its text. OK or the close
// box: an unchecked keep-log box sets RemoveLogChosen, an unchecked restart box
// restarts Windows. Show returns when the form has closed.

#include <string>

namespace installer::Notice1 {

void Show();

// The notice hook of the layers below (SetNoticeForm): text as TheCaptionLine, then Show.
void ShowText(const std::string& text);

}  // namespace installer::Notice1
