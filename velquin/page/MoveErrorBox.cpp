#include "velquin/page/MoveErrorBox.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/LastControllerError.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/texts/TextTables.h"
#include "win32/MessageBox.h"

namespace {

// The firmware update's texts that the boxes share.
constexpr int kErrorWordText = 23;  // "Error"
constexpr int kNoReplyText = 32;    // "No reply from Controller."

const char* FirmwareText(int entry) { return UiText(FirmwareTexts, kFirmwareTextsCount, entry); }

}  // namespace

MoveErrorMessage MoveErrorText(int error) {
    const std::string errorWord = FirmwareText(kErrorWordText);
    switch (error) {
        case 29: return {"Amplifiers off. No move possible!", errorWord + " 29"};
        case 27: return {"Stop signal active. No move possible!", errorWord + " 27"};
        case kAmplifierOffError: return {"Amplifiers are turned off. No move possible!", errorWord};
        case kNoReplyError: {
            // English keeps the box's own words; the firmware update's are near them.
            const int language = ProgramSettings.Language;
            if (language == kLanguageGerman || language == kLanguageFrench)
                return {FirmwareText(kNoReplyText), errorWord};
            return {"No reply from controller!", "Communication Error"};
        }
        default: return {"An error occured!", errorWord};
    }
}

void ShowMoveError(HWND owner, int error) {
    // STOP overtook it, or Close left it: nothing failed
    if (error == kStoppedBeforeSent || error == kLeftAtClose) return;
    const MoveErrorMessage message = MoveErrorText(error);
    MessageBox(owner, message.text.c_str(), message.caption.c_str(), MB_OK | MB_ICONERROR);
}
