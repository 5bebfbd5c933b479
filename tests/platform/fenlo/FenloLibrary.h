#pragma once
// "Fenlo_DLL.dll" loaded by its bare file name with LoadLibrary, as a program
// loads it (it lies in the test program's folder), with the entry points the
// tests call bound by GetProcAddress.

#include <cstdint>
#include <string>

#include "win32/Types.h"

namespace fenlo_test {

using VXID = std::uint32_t;

class FenloLibrary {
public:
    static FenloLibrary& Instance();  // loaded once per test program
    FenloLibrary();
    ~FenloLibrary();
    FenloLibrary(const FenloLibrary&) = delete;
    FenloLibrary& operator=(const FenloLibrary&) = delete;

    std::string Path() const;  // the file that was loaded
    void* Symbol(const char* name) const;

    int (*CreateVXID)(VXID*);
    int (*FreeVXID)(VXID);
    int (*ConnectSimple)(VXID, int, const char*, int, int);
    int (*Disconnect)(VXID);
    int (*SendString)(VXID, const char*, char*, int, int, int);
    int (*FlushBuffer)(VXID, int);
    int (*GetError)(VXID, int*);
    int (*SetAbortFlag)(VXID);
    int (*StopAxes)(VXID);
    int (*MoveEx)(VXID, double, double, double, double, int, int, int);
    int (*MoveRelSingleAxis)(VXID, int, double, int);
    int (*GetPos)(VXID, double*, double*, double*, double*);
    int (*GetPosEx)(VXID, double*, double*, double*, double*, int);
    int (*SetDistance)(VXID, double, double, double, double);
    int (*MoveRelShort)(VXID);
    int (*SetVel)(VXID, double, double, double, double);
    int (*GetPitch)(VXID, double*, double*, double*, double*);
    int (*CalibrateEx)(VXID, int);
    int (*RMeasureEx)(VXID, int);
    int (*GetStatus)(VXID, char*, int);
    int (*GetStatusLimit)(VXID, char*, int);
    int (*GetSwitches)(VXID, int*);
    int (*GetDLLVersionString)(VXID, char*, int);

private:
    HMODULE module_;
};

}  // namespace fenlo_test
