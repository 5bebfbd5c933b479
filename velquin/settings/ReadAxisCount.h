#pragma once
// The controller's axis count from "?det": bits 4 to 7 of the value, 0 when that
// is above 4 or the exchange failed. flags (may be null) receives the whole value
// (0 on failure). UI thread and worker thread.
int ReadAxisCount(int* flags);
