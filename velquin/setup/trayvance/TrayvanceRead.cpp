/*
 * Reads the slide loader's parameters from the controller into TrayvanceParameters, one query
 * each. ReadTrayvanceParameters checks the controller, prepares the link unless quiet, and
 * collects the failure lines that ReadParameter returns; their number decides the result.
 */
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

constexpr int kReplyLength = 128;
constexpr int kTimeoutMs = 150;
constexpr int kSlideLoaderBit = 0x100;
constexpr int kSlideLoaderType = 0x500;
constexpr double kSlideLoaderFirmware = 1.569989;
constexpr double kPriorityFirmware = 1.587;  // parameters 19 and 20 from this firmware on
constexpr int kReadTitle = 15;               // TrayvanceTexts "Read Controller TV data"

// The bit alone is not enough: 0x300 has it too, but only 0x500 passes.
bool SlideLoaderConnected() {
    const int type = ControllerState.ControllerType;
    return (type & kSlideLoaderBit) && ControllerState.FirmwareVersion >= kSlideLoaderFirmware &&
           type == kSlideLoaderType;
}

// Reads parameter n; the failure's line, empty when it was read.
std::string ReadParameter(int n) {
    std::string reply;
    // Parameters 19 and 20 are asked for on older firmware too, so a failed query still counts as
    // an error there.
    if (Query(Format("?separ %d\r", n), kReplyLength, kTimeoutMs, reply) != 0)
        return Format("separ %d - error while sending", n);
    // Older firmware knows the request but not these two: the reply means nothing.
    if ((n == 19 || n == 20) && ControllerState.FirmwareVersion < kPriorityFirmware) return "";
    double real = 0;
    double extra = 0;
    int count = 0;
    const bool isCount = IsTrayvanceCount(n);
    // The second field exists to catch surplus: "12.5" gives 1 for a length, "12.5 3" gives 2 and
    // is refused. For a count "12.5" is refused as well, read as 12 and .5. An empty reply gives
    // EOF and counts as no arguments.
    const int read = isCount ? std::sscanf(reply.c_str(), "%d %lf", &count, &extra)
                             : std::sscanf(reply.c_str(), "%lf %lf", &real, &extra);
    if (read == 1) {
        SetTrayvanceParameter(TrayvanceParameters, n, isCount ? count : real);
        return "";
    }
    return Format("separ %d - %s", n, read == 2 ? "number of returned arguments" : "returned no arguments");
}

}  // namespace

int ReadTrayvanceParameters(int quiet) {
    // Nothing is cleared first: what cannot be read keeps the value the user had.
    if (!ControllerState.Connected || !Link.load() || !SlideLoaderConnected()) return 0;
    CErrorProtocol* list = nullptr;
    if (!quiet) {
        AbortWorker();
        Link.load()->DiscardReplies();
        // Checked again because identifying may find another controller. The list and the lamp
        // come after this, so leaving here has nothing to undo.
        if (IdentifyForTransfer() != 0 || !SlideLoaderConnected()) return 0;
        list = CErrorProtocol::Open(nullptr);
        SetConnectionLamp(kLampTransferBitmap);
    }
    int errors = 0;
    // A failure does not end the loop; the remaining parameters are still read.
    for (int n = 0; n < kTrayvanceParameterCount; ++n) {
        const std::string line = ReadParameter(n);
        if (line.empty()) continue;
        AddErrorLine(list, -1, line.c_str());
        ++errors;
    }
    if (!quiet) SetConnectionLamp(kLampIdleBitmap);
    CErrorProtocol::Close(list, errors, UiText(TrayvanceTexts, kTrayvanceTextsCount, kReadTitle));
    return errors == 0 ? 1 : 0;
}
