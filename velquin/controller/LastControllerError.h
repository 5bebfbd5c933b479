#pragma once
// The controller's last error before a step, as the runs check it.

class CControllerLink;

// What the controller could not be asked gives: no reply, the port gone, no link.
inline constexpr int kNoReplyError = -1;

// The controller's last error code (0 for none; the query clears it), or
// kNoReplyError when it could not be asked. A failure the library still holds from
// an earlier call is not the controller's error now: the code it answered counts.
int LastControllerError(CControllerLink& link);
