#include "velquin/setup/trayvance/TrayvanceTransfer.h"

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

constexpr int kReplyLength = 128;
constexpr int kTimeoutMs = 150;
constexpr int kReadTitle = 15;  // TrayvanceTexts "Read Controller TV data"
constexpr int kSendTitle = 16;  // TrayvanceTexts "Write Controller TV data"

// Connected, with a link, to a controller of the slide loader's family and firmware.
bool SlideLoaderFamily() {
    return ControllerState.Connected && Link.load() && (ControllerState.ControllerType & kSlideLoaderBit) &&
           ControllerState.FirmwareVersion >= kSlideLoaderFirmware;
}

bool SlideLoaderConnected() { return SlideLoaderFamily() && ControllerState.ControllerType == kSlideLoaderType; }

bool PriorityUnsupported(int n) { return (n == 19 || n == 20) && ControllerState.FirmwareVersion < kPriorityFirmware; }

// A button's exchange: the worker stopped, the controller identified anew, the
// protocol list opened and the lamp lit. False when it is no slide loader now.
bool BeginExchange(CErrorProtocol*& list) {
    AbortWorker();
    Link.load()->DiscardReplies();
    if (IdentifyForTransfer() != 0 || !SlideLoaderConnected()) return false;
    list = CErrorProtocol::Open(nullptr);
    SetConnectionLamp(kLampTransferBitmap);
    return true;
}

// lamp: the exchange began with BeginExchange.
int EndExchange(CErrorProtocol* list, int errors, int title, bool lamp) {
    if (lamp) SetConnectionLamp(kLampIdleBitmap);
    CErrorProtocol::Close(list, errors, UiText(TrayvanceTexts, kTrayvanceTextsCount, title));
    return errors == 0 ? 1 : 0;
}

// Reads parameter n; the failure's line, empty when it was read.
std::string ReadParameter(int n) {
    std::string reply;
    if (Query(Format("?separ %d\r", n), kReplyLength, kTimeoutMs, reply) != 0)
        return Format("separ %d - error while sending", n);
    // Older firmware knows the request but not these two: the reply means nothing.
    if (PriorityUnsupported(n)) return "";
    double real = 0;
    double extra = 0;
    int count = 0;
    const bool isCount = IsTrayvanceCount(n);
    const int read = isCount ? std::sscanf(reply.c_str(), "%d %lf", &count, &extra)
                             : std::sscanf(reply.c_str(), "%lf %lf", &real, &extra);
    if (read == 1) {
        SetTrayvanceParameter(TrayvanceParameters, n, isCount ? count : real);
        return "";
    }
    return Format("separ %d - %s", n, read == 2 ? "number of returned arguments" : "returned no arguments");
}

// Sends parameter n; the failure's line, empty when it was taken.
std::string SendParameter(int n) {
    const double value = TrayvanceParameter(TrayvanceParameters, n);
    const std::string command = IsTrayvanceCount(n) ? Format("!separ %d %d\r", n, static_cast<int>(value))
                                                    : Format("!separ %d %lf\r", n, value);
    if (SendCommand(command, kTimeoutMs) != 0) return Format("separ %d - error while sending", n);
    std::string reply;
    int code = 0;
    if (Query("?err\r", kReplyLength, kTimeoutMs, reply) == 0 && std::sscanf(reply.c_str(), "%d", &code) == 1 &&
        code != 0)
        return Format("separ %d - FENLO reported error %d", n, code);
    return "";
}

}  // namespace

int ReadTrayvanceParameters(int quiet) {
    // Nothing is cleared first: what cannot be read keeps the value the user had.
    if (!SlideLoaderConnected()) return 0;
    CErrorProtocol* list = nullptr;
    if (!quiet && !BeginExchange(list)) return 0;
    int errors = 0;
    for (int n = 0; n < kTrayvanceParameterCount; ++n) {
        const std::string line = ReadParameter(n);
        if (line.empty()) continue;
        AddErrorLine(list, -1, line.c_str());
        ++errors;
    }
    return EndExchange(list, errors, kReadTitle, !quiet);
}

int SendTrayvanceParameters() {
    CErrorProtocol* list = nullptr;
    if (!SlideLoaderFamily() || !BeginExchange(list)) return 0;
    int errors = 0;
    for (int n = 0; n < kTrayvanceParameterCount; ++n) {
        if (PriorityUnsupported(n)) {
            AddErrorLine(list, -1, Format("separ %d not supported by FENLO Firmware", n).c_str());
            continue;
        }
        const std::string line = SendParameter(n);
        if (line.empty()) continue;
        AddErrorLine(list, -1, line.c_str());
        ++errors;
    }
    return EndExchange(list, errors, kSendTitle, true);
}
