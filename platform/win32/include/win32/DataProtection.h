#pragma once
// Data protection (CryptProtectData / CryptUnprotectData): a secret is sealed with a
// key of the emulated machine, either the calling thread's account's (the default:
// only that account opens it again) or the machine's (CRYPTPROTECT_LOCAL_MACHINE: any
// account of this machine opens it, no other machine does). Optional entropy must be
// given again to open the blob. The sealed blob holds no byte of the secret in the
// clear; a changed byte makes it unopenable (ERROR_INVALID_DATA). Output blobs are
// freed with LocalFree.

#include "win32/Errors.h"
#include "win32/Sids.h"

#define CRYPTPROTECT_UI_FORBIDDEN 0x1
#define CRYPTPROTECT_LOCAL_MACHINE 0x4

struct DATA_BLOB {
    DWORD cbData;
    BYTE* pbData;
};
using CRYPT_INTEGER_BLOB = DATA_BLOB;

// description, reserved and prompt are accepted and not used (no prompt is ever shown).
BOOL CryptProtectData(const DATA_BLOB* in, LPCSTR description, const DATA_BLOB* entropy, void* reserved, void* prompt,
                      DWORD flags, DATA_BLOB* out);
// description: when not null, receives null (descriptions are not kept).
BOOL CryptUnprotectData(const DATA_BLOB* in, LPSTR* description, const DATA_BLOB* entropy, void* reserved, void* prompt,
                        DWORD flags, DATA_BLOB* out);
