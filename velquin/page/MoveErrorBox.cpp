#include "velquin/page/MoveErrorBox.h"

#include "velquin/controller/ControllerLink.h"
#include "win32/MessageBox.h"

MoveErrorMessage MoveErrorText(int error) {
    switch (error) {
        case 29: return {"Amplifiers off. No move possible!", "Error 29"};
        case 27: return {"Stop signal active. No move possible!", "Error 27"};
        case 0x81: return {"Amplifiers are turned off. No move possible!", "Error"};
        case -1: return {"No reply from controller!", "Communication Error"};
        default: return {"An error occured!", "Error"};
    }
}

void ShowMoveError(HWND owner, int error) {
    // STOP overtook it, or Close left it: nothing failed
    if (error == kStoppedBeforeSent || error == kLeftAtClose) return;
    const MoveErrorMessage message = MoveErrorText(error);
    MessageBox(owner, message.text, message.caption, MB_OK | MB_ICONERROR);
}
