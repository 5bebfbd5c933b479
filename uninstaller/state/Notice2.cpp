/*
 * Passes notices to a registered form; the text stays in Question.TheCaptionLine even when no form
 * is set.
 */
#include "uninstaller/state/Notice2.h"

#include "uninstaller/state/UninstallerState.h"

namespace uninstaller {

namespace {
Notice2Hook notice2Form = nullptr;
}

void SetNotice2Form(Notice2Hook form) { notice2Form = form; }

void ShowNotice2(const std::string& text, const std::string& caption) {
    Question.TheCaptionLine = text;
    if (notice2Form) notice2Form(text, caption);
}

}  // namespace uninstaller
