#pragma once
// Reading the controller's settings into the settings records. UI thread; the
// exchanges block it for their time-outs.

// Every axis parameter of axes firstAxis..lastAxis (0..3) and the controller-wide
// values; with readEts 1 also the data of the present ETS slots. Failed or
// rejected reads keep the field's value and add a line to the error protocol,
// shown afterwards when ShowErrorProtocol is set. Returns 1 when no line arose,
// 0 when any did, and 0 without any exchange when not connected, without a link,
// with a bad range, a failed identification or no axes.
int ReadAllSettings(int firstAxis, int lastAxis, int readEts);

// The complete read: all axes with ETS data, the trigger and snapshot settings
// and, on a controller with a slide loader, its parameters. All four reads
// always run; 1 when all of them succeeded.
int ReadFullSetup();

// Whether the controller has a slide loader whose parameters can be read.
bool HasSlideLoader();
