#pragma once
// The slide loader's exchanges behind the Trayvance page's buttons (UI-free).
// Each returns 1 on success, else 0; they block for their time-outs.

// "\r?err\r" (asked once more when the call fails): the controller reports error 0.
int CheckSlideLoaderError();
// "\r!etssesave\r", a pause, the error check: the parameters kept in the ETS.
int StoreTrayvanceInEts();
// "\r!etsseclr\r", a pause, the error check and the controller's reset.
int ClearTrayvanceConfiguration();
// "\rreset\r", then asked until it answers again, within 6 s; after Orvis mode every
// other query is "ge", whose answer is followed by the switch back ("1 setipreter").
int ResetController();

// The device functions: INIT (gripper, then calibration: a reply of more than two
// characters without "E" or "T"), eject, put and get slide ("?err" answers 0).
int RunInitSequence();
int RunEject();
int RunPutSlide();
int RunGetSlide(int column, int row);
