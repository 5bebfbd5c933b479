/*
 * Loads the library once and fills the function pointers that the tests call. Instance builds the
 * single shared object on first use; its constructor loads the module and looks up each entry
 * point through Symbol, and throws if the module or a name is missing. The module stays loaded
 * until the static object is destroyed at program exit, so the pointers remain usable throughout
 * the tests.
 */
#include "FenloLibrary.h"

#include <stdexcept>

#include "win32/Modules.h"

namespace fenlo_test {

std::string FenloLibrary::Path() const {
    char path[MAX_PATH * 4] = "";
    GetModuleFileName(module_, path, sizeof path);
    return path;
}

FenloLibrary& FenloLibrary::Instance() {
    // If the constructor throws, the static counts as not initialised, and the next call tries
    // again.
    static FenloLibrary library;
    return library;
}

FenloLibrary::FenloLibrary() : module_(LoadLibrary("Fenlo_DLL.dll")) {
    if (!module_) throw std::runtime_error("cannot load Fenlo_DLL.dll");
    const auto bind = [this](auto& pointer, const char* name) {
        // decltype(pointer) is a reference type here, so the reference is removed to get the
        // function pointer type for the cast.
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(Symbol(name));
        if (!pointer) throw std::runtime_error(std::string("missing ") + name);
    };
    bind(CreateVXID, "VXX_CreateVXID");
    bind(FreeVXID, "VXX_FreeVXID");
    bind(ConnectSimple, "VXX_ConnectSimple");
    bind(Disconnect, "VXX_Disconnect");
    bind(SendString, "VXX_SendString");
    bind(FlushBuffer, "VXX_FlushBuffer");
    bind(GetError, "VXX_GetError");
    bind(SetAbortFlag, "VXX_SetAbortFlag");
    bind(StopAxes, "VXX_StopAxes");
    bind(MoveEx, "VXX_MoveEx");
    bind(MoveRelSingleAxis, "VXX_MoveRelSingleAxis");
    bind(GetPos, "VXX_GetPos");
    bind(GetPosEx, "VXX_GetPosEx");
    bind(SetDistance, "VXX_SetDistance");
    bind(MoveRelShort, "VXX_MoveRelShort");
    bind(SetVel, "VXX_SetVel");
    bind(GetPitch, "VXX_GetPitch");
    bind(CalibrateEx, "VXX_CalibrateEx");
    bind(RMeasureEx, "VXX_RMeasureEx");
    bind(GetStatus, "VXX_GetStatus");
    bind(GetStatusLimit, "VXX_GetStatusLimit");
    bind(GetSwitches, "VXX_GetSwitches");
    bind(GetDLLVersionString, "VXX_GetDLLVersionString");
}

FenloLibrary::~FenloLibrary() { FreeLibrary(module_); }

void* FenloLibrary::Symbol(const char* name) const { return reinterpret_cast<void*>(GetProcAddress(module_, name)); }

}  // namespace fenlo_test
