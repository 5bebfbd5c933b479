#pragma once
// The snapshot input's settings and the pre-home and home positions between the
// controller and SnapshotSettings. Every operation does nothing and succeeds
// while the controller has no snapshot input (ControllerState.SnapshotFeature 0).
// UI thread.

class CErrorProtocol;

// 1 when every read succeeded, else 0.
int ReadSnapshotSettings();
// Switches the snapshot function off while its settings change and back to its
// state afterwards, also after a failure. With save, and when all were accepted,
// "!save" follows; a save that fails makes the result 0. 1 when all were
// accepted (and saved), else 0.
int SendSnapshotSettings(int save, CErrorProtocol* list);
// The same without saving: the number of settings that failed or were rejected.
int SendSnapshotCommands(CErrorProtocol* list);
