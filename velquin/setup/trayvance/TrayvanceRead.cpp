#include "velquin/setup/trayvance/TrayvanceRead.h"

#include <cstdio>
#include <string>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ErrorProtocol.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TransferHooks.h"
#include "velquin/settings/TrayvanceParameters.h"
#include "velquin/texts/TextTables.h"

namespace {

constexpr int kParameterCount = 21;
constexpr int kReplyLength = 128;
constexpr int kTimeoutMs = 150;
constexpr int kSlideLoaderBit = 0x100;
constexpr int kSlideLoaderType = 0x500;
constexpr double kSlideLoaderFirmware = 1.569989;
constexpr double kPriorityFirmware = 1.587;  // parameters 19 and 20 from this firmware on
constexpr int kReadTitle = 15;               // TrayvanceTexts "Read Controller TV data"

bool SlideLoaderConnected() {
    const int type = ControllerState.ControllerType;
    return (type & kSlideLoaderBit) && ControllerState.FirmwareVersion >= kSlideLoaderFirmware &&
           type == kSlideLoaderType;
}

// Field n of the record: counts are 15 to 18, the others reals.
bool IsCount(int n) { return n >= 15 && n <= 18; }

void Store(int n, double real, int count) {
    TrayvanceParametersRecord& p = TrayvanceParameters;
    double* const reals[] = {&p.Par0_Xcenter,  &p.Par1_Ycenter,  &p.Par2_Xmin,     &p.Par3_Xmax,     &p.Par4_Ymax,
                             &p.Par5_Maga_Y0,  &p.Par6_Maga_Z0,  &p.Par7_Maga_X0,  &p.Par8_Maga_X1,  &p.Par9_Maga_X2,
                             &p.Par10_Maga_X3, &p.Par11_Vx_slow, &p.Par12_Maga_dY, &p.Par13_Maga_dZ, &p.Par14_Seated_dZ,
                             nullptr,          nullptr,          nullptr,          nullptr,          &p.Par19_Prio_dX,
                             &p.Par20_Prio_dY};
    int* const counts[] = {&p.Par15_Maga_Size, &p.Par16_Maga_Count, &p.Par17_Gripper_Count, &p.Par18_MagnetDelay};
    if (IsCount(n))
        *counts[n - 15] = count;
    else
        *reals[n] = real;
}

// Reads parameter n; the failure's line, empty when it was read.
std::string ReadParameter(int n) {
    std::string reply;
    if (Query(Format("?separ %d\r", n), kReplyLength, kTimeoutMs, reply) != 0)
        return Format("separ %d - error while sending", n);
    // Older firmware knows the request but not these two: the reply means nothing.
    if ((n == 19 || n == 20) && ControllerState.FirmwareVersion < kPriorityFirmware) return "";
    double real = 0;
    double extra = 0;
    int count = 0;
    const int read = IsCount(n) ? std::sscanf(reply.c_str(), "%d %lf", &count, &extra)
                                : std::sscanf(reply.c_str(), "%lf %lf", &real, &extra);
    if (read == 1) {
        Store(n, real, count);
        return "";
    }
    return Format("separ %d - %s", n, read == 2 ? "number of returned arguments" : "returned no arguments");
}

}  // namespace

int ReadTrayvanceParameters(int quiet) {
    if (!ControllerState.Connected || !Link.load() || !SlideLoaderConnected()) return 0;
    ClearTrayvanceParameters();
    CErrorProtocol* list = nullptr;
    if (!quiet) {
        AbortWorker();
        Link.load()->DiscardReplies();
        if (IdentifyForTransfer() != 0 || !SlideLoaderConnected()) return 0;
        list = CErrorProtocol::Open(nullptr);
        SetConnectionLamp(kLampTransferBitmap);
    }
    int errors = 0;
    for (int n = 0; n < kParameterCount; ++n) {
        const std::string line = ReadParameter(n);
        if (line.empty()) continue;
        AddErrorLine(list, -1, line.c_str());
        ++errors;
    }
    if (!quiet) SetConnectionLamp(kLampIdleBitmap);
    CErrorProtocol::Close(list, errors, UiText(TrayvanceTexts, kTrayvanceTextsCount, kReadTitle));
    return errors == 0 ? 1 : 0;
}
