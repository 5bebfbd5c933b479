#pragma once
// The trigger output's settings between the controller and TriggerSettings.
// Every operation does nothing and succeeds while the controller has no trigger
// output (ControllerState.TriggerFeature 0). UI thread.

class CErrorProtocol;

// 1 when every read succeeded, else 0 (the reading goes on after a failure).
int ReadTriggerSettings();
int ReadTriggerCount();  // GetTrigCount into TriggerCounter; 1 on success
int ReadTriggerState();  // GetTrigger into Trigger; 1 on success

// Sends every setting, each followed by an error check that lists its rejection.
// With save, and when all were accepted, "!save" follows; a save that fails
// makes the result 0. 1 when all were accepted (and saved), else 0.
int SendTriggerSettings(int save, CErrorProtocol* list);
// The same without saving: the number of settings that failed or were rejected.
int SendTriggerCommands(CErrorProtocol* list);
int SendTriggerCount();  // SetTrigCount with TriggerCounter; 1 on success
int SendTriggerState();  // SetTrigger with Trigger; 1 on success
