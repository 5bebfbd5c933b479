#pragma once
// The Soft limits dialog's own texts of the controller's error codes.

// "Number outside range" for 5 and so on; "Unspecified error" for a code it
// does not know.
const char* SoftLimitErrorText(int code);
