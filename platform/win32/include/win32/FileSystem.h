#pragma once
// Files and folders of the emulated machine (paths: see WindowsPaths.h). Errors are
// Win32's through SetLastError.
//
// - Attributes (read-only, hidden, system, archive) are kept beside the files and
//   honoured: a read-only file cannot be opened for writing, overwritten or deleted
//   (ERROR_ACCESS_DENIED); a read-only folder can still be filled, as on Windows.
// - Sharing: a file open without FILE_SHARE_* for a kind of access cannot be opened
//   again for it (ERROR_SHARING_VIOLATION), nor deleted or moved while open; paths in
//   the profile's filesInUse behave as held by another program.
// - The profile's unwritableFolders refuse creating, writing, renaming and deleting
//   inside them (ERROR_ACCESS_DENIED).
// - Listings include hidden and system files, and "." and ".." outside drive roots.

#include <string>

#include "win32/Threads.h"
#include "win32/Timers.h"

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFF

#define GENERIC_READ 0x80000000
#define GENERIC_WRITE 0x40000000
#define GENERIC_EXECUTE 0x20000000
#define GENERIC_ALL 0x10000000
#define DELETE 0x00010000
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_FILE_SIZE 0xFFFFFFFF
#define INVALID_SET_FILE_POINTER 0xFFFFFFFF

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004
#define MOVEFILE_WRITE_THROUGH 0x00000008

#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

#define ERROR_NO_MORE_FILES 18L
#define ERROR_LOCK_VIOLATION 33L
#define ERROR_CURRENT_DIRECTORY 16L
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_DIRECTORY 267L
#define ERROR_INVALID_DRIVE 15L
#define ERROR_NEGATIVE_SEEK 131L

struct FILETIME {  // 100 ns units since 1601-01-01 UTC
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
};
using PULARGE_INTEGER = ULARGE_INTEGER*;

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];  // always empty: no 8.3 names
};
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

// ---- Open files (handles close with CloseHandle) -------------------------------------
HANDLE CreateFile(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                  DWORD flagsAndAttributes, HANDLE templateFile);
// Synchronous only: overlapped must be null.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPVOID overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite);
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite);

// ---- Names and attributes --------------------------------------------------------------
DWORD GetFileAttributes(LPCSTR fileName);  // INVALID_FILE_ATTRIBUTES if missing
BOOL SetFileAttributes(LPCSTR fileName, DWORD attributes);
enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard = 0, GetFileExMaxInfoLevel };
// The leading fields of WIN32_FIND_DATA.
struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};
// One entry's attributes, times and size (0 for a folder), without a search; no wildcards.
BOOL GetFileAttributesEx(LPCSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID data);
// Wildcards * and ? in the last component; "*.*" matches every name.
HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data);             // INVALID_HANDLE_VALUE if none
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data);                   // ERROR_NO_MORE_FILES at the end
enum FINDEX_INFO_LEVELS { FindExInfoStandard = 0, FindExInfoBasic = 1 };  // the same here: no 8.3 names
enum FINDEX_SEARCH_OPS {
    FindExSearchNameMatch = 0,
    FindExSearchLimitToDirectories = 1,
    FindExSearchLimitToDevices = 2,  // no devices here: refused
};
// FindFirstFile's search; LimitToDirectories finds folders only. filter must be null,
// flags 0 (ERROR_INVALID_PARAMETER otherwise).
HANDLE FindFirstFileEx(LPCSTR pattern, FINDEX_INFO_LEVELS level, LPVOID data, FINDEX_SEARCH_OPS search, LPVOID filter,
                       DWORD flags);
BOOL FindClose(HANDLE find);

// ---- Copy, move, delete ---------------------------------------------------------------
// Copies content, attributes and times (and a version description, VersionInfo.h).
BOOL CopyFile(LPCSTR existing, LPCSTR newName, BOOL failIfExists);
BOOL MoveFile(LPCSTR existing, LPCSTR newName);  // files and folders
// MOVEFILE_DELAY_UNTIL_REBOOT records the operation for the next restart (an empty or
// null newName deletes then); win32::SimulateRestart (Restart.h) carries it out. Only an
// elevated administrator may ask; failingCalls "MoveFileExDelayUntilReboot" refuses it.
BOOL MoveFileEx(LPCSTR existing, LPCSTR newName, DWORD flags);
BOOL DeleteFile(LPCSTR fileName);
BOOL CreateDirectory(LPCSTR pathName, LPSECURITY_ATTRIBUTES security);  // one level
BOOL RemoveDirectory(LPCSTR pathName);                                  // ERROR_DIR_NOT_EMPTY unless empty

// ---- Path services --------------------------------------------------------------------
DWORD GetTempPath(DWORD size, LPSTR buffer);  // with trailing '\'; needed size if too small
// unique 0: the first free name prefix(3 chars)+hex+".tmp", created empty.
UINT GetTempFileName(LPCSTR pathName, LPCSTR prefix, UINT unique, LPSTR tempFileName);
DWORD GetFullPathName(LPCSTR fileName, DWORD size, LPSTR buffer, LPSTR* filePart);
// No 8.3 names exist here: the short form is the (existing) long path itself.
DWORD GetShortPathName(LPCSTR longPath, LPSTR shortPath, DWORD size);
DWORD GetLongPathName(LPCSTR shortPath, LPSTR longPath, DWORD size);
BOOL GetDiskFreeSpaceEx(LPCSTR directory, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total,
                        PULARGE_INTEGER totalFree);
UINT GetDriveType(LPCSTR rootPathName);  // null: the current drive
DWORD GetLogicalDrives();                // bit 0 = A:
