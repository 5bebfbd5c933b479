#include "velquin/controller/LastControllerError.h"

#include "velquin/controller/ControllerLink.h"

int LastControllerError(CControllerLink& link) {
    // The library writes the code only when the controller answered; its result may
    // be an earlier call's failure, which the code, when written, overrides.
    int code = kNoReplyError;
    static_cast<void>(link.GetError(&code));
    return code;
}
