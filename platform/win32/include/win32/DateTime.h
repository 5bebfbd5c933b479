#pragma once
// The local date and time and their regional formats. The time follows the process
// clock (Clock.h), so a test's virtual time moves it; the formats come from the
// profile (SystemProfile.h).

#include "win32/Types.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;  // 0 Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;
using LCID = DWORD;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define DATE_SHORTDATE 0x00000001
#define LOCALE_SDECIMAL 0x0000000E
#define LOCALE_STHOUSAND 0x0000000F
#define ERROR_INVALID_FLAGS 1004L

void GetLocalTime(LPSYSTEMTIME time);

// Pictures: d dd M MM yy yyyy (date), h hh H HH m mm s ss t tt (time), text in single
// quotes kept as it is. A null format takes the profile's short date or time format;
// a null time the current local time. The length written with its NUL, or the length
// needed when size is 0; 0 with ERROR_INSUFFICIENT_BUFFER when too small.
int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR buffer, int size);
int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR buffer, int size);

// LOCALE_SDECIMAL and LOCALE_STHOUSAND of the profile's user language (a comma and a
// dot for the languages that write numbers so, with Switzerland's own usage); the
// length written with its NUL, or needed when size is 0; 0 with ERROR_INVALID_FLAGS
// for other types, ERROR_INSUFFICIENT_BUFFER when too small.
int GetLocaleInfo(LCID locale, DWORD type, LPSTR buffer, int size);
