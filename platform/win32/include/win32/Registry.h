#pragma once
// The registry of the emulated machine, kept as files under <root>/registry (one
// folder per key, its values in a side file), so that every program started on the
// same root sees the same registry.
//
// - Roots: HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_USER (HKU\<sid> of the
//   thread's user: the logged-on user's hive while the thread impersonates, see
//   Security.h), HKEY_CLASSES_ROOT (HKLM\SOFTWARE\Classes).
// - Views: on 64-bit Windows a 32-bit program's HKLM\SOFTWARE\x is
//   HKLM\SOFTWARE\WOW6432Node\x, and HKCR's CLSID, Interface, TypeLib, AppID likewise;
//   KEY_WOW64_64KEY and KEY_WOW64_32KEY choose the view. 32-bit Windows has one view.
// - Values keep their type and raw bytes; REG_SZ data are stored as given (the
//   terminating zero when the caller counted it).
// - Names compare case-insensitively; keys keep the case they were created with.
// - Writing under HKLM or another user's hive needs an elevated administrator
//   (profile: processUser.administrator and elevated): else ERROR_ACCESS_DENIED.
// - The functions return the error code (ERROR_SUCCESS on success) and leave
//   GetLastError alone, as Win32's do.

#include "win32/FileSystem.h"

using REGSAM = DWORD;
using LSTATUS = LONG;
using PHKEY = HKEY*;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u)))
#define HKEY_CURRENT_CONFIG (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000005u)))

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE 0x20019
#define KEY_ALL_ACCESS 0xF003F

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

#define ERROR_BADDB 1009L
#define ERROR_BADKEY 1010L
#define ERROR_CANTOPEN 1011L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_KEY_DELETED 1018L

LSTATUS RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result);  // KEY_ALL_ACCESS
// The hive of the account the calling thread acts as (the impersonated user's while
// impersonating), as HKEY_CURRENT_USER follows it in this layer.
LSTATUS RegOpenCurrentUser(REGSAM access, PHKEY result);
// disposition: REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. Makes missing parents.
LSTATUS RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                       LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LSTATUS RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result);
LSTATUS RegCloseKey(HKEY key);
LSTATUS RegFlushKey(HKEY key);  // writes are immediate: nothing to do

// Null or "" name: the key's default value. ERROR_MORE_DATA with the needed size when
// data is too small; a null data pointer asks for type and size only.
LSTATUS RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
LSTATUS RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LSTATUS RegDeleteValue(HKEY key, LPCSTR valueName);
// A key with subkeys is not deleted (ERROR_ACCESS_DENIED).
LSTATUS RegDeleteKey(HKEY key, LPCSTR subKey);
LSTATUS RegDeleteKeyEx(HKEY key, LPCSTR subKey, REGSAM view, DWORD reserved);
LSTATUS RegDeleteTree(HKEY key, LPCSTR subKey);  // the key with everything below it
// Subkeys and values in name order; ERROR_NO_MORE_ITEMS past the last.
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                     LPDWORD classSize, FILETIME* lastWrite);
LSTATUS RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD nameSize);
LSTATUS RegEnumValue(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize, LPDWORD reserved, LPDWORD type,
                     LPBYTE data, LPDWORD dataSize);
LSTATUS RegQueryInfoKey(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                        LPDWORD maxSubKeyLen, LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen,
                        LPDWORD maxValueLen, LPDWORD securityDescriptor, FILETIME* lastWrite);
