#pragma once
// Sending the settings records into the controller. UI thread (the firmware
// update also calls SendAndSaveSettings from the worker thread).

// Every controller setting the program keeps. Returns the number of settings
// that failed or were rejected (0: all accepted), or -1 when nothing was sent
// (not connected, failed identification, no axes). With stopWorker a busy worker
// is asked to abort first.
int SendAllSettings(int stopWorker);

// With ask, the user confirms first (Cancel: -1, nothing sent). Then
// SendAllSettings and "!save", whose reply goes into the status field. Returns
// SendAllSettings' result, or -1 when not connected, cancelled, nothing was sent
// or the save got no answer (the settings are then not stored).
int SendAndSaveSettings(int ask, int stopWorker);
