#pragma once
// Some controllers can run an alternate command set, the Orvis interpreter, in
// which the program's commands are not understood. The Connect page asks which
// set runs when a connection fails, switches to the native set with the user's
// consent and switches back at the end. Exchanges over the open link; UI thread.

class CControllerLink;

// "getipreter\r": true when the controller answers 2 (the Orvis set runs).
bool RunsOrvisCommandSet(CControllerLink& link);

// "\r\n1 setipreter\r\n": the native set from now on. true when sent; then the
// controller gets 50 ms to change over.
bool SwitchToNativeCommandSet(CControllerLink& link);

// Back to the Orvis set and stored there ("!ipreter 2", "save"), from either set:
// a controller that no longer answers "?ver" is asked in the Orvis way. true only
// when the controller reported no error after storing.
bool SwitchBackToOrvisCommandSet(CControllerLink& link);
