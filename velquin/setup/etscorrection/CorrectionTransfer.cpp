/*
 * Carries correction tables over the controller link, one question or command at a time. Reading
 * asks for an axis' count, then its texts, its scale and distance and its values, and gives up at
 * the first number that fails. Programming replays a plan's steps in order and asks "?err" after a
 * value or a save, keeping a refused mark per axis so that one axis' failure does not stop the
 * others.
 */
#include "velquin/setup/etscorrection/CorrectionTransfer.h"

#include <cstdlib>

#include "velquin/controller/ControllerLink.h"
#include "velquin/settings/TransferExchange.h"

namespace {

constexpr int kNumberReplyLength = 127;
constexpr int kNumberTimeoutMs = 250;
constexpr int kTextReplyLength = 63;
constexpr int kTextTimeoutMs = 300;
constexpr int kSetTimeoutMs = 50;
constexpr int kErrReplyLength = 127;
constexpr int kErrTimeoutMs = 250;
constexpr int kSaveErrTimeoutMs = 1500;
constexpr int kSaveErrTries = 4;

// The reply when it holds one word at least; else (also when it failed) empty.
std::string TextReply(const std::string& command) {
    std::string reply;
    // A text that fails or is blank is no error: the table goes on with an empty text.
    if (Query(command, kTextReplyLength, kTextTimeoutMs, reply) != 0) return "";
    return reply.find_first_not_of(" \t") == std::string::npos ? "" : reply;
}

bool OneInteger(const std::string& command, int& value) {
    std::string reply;
    // Room for two numbers, though one is wanted: a reply with a second number is then told apart
    // and refused.
    int values[2] = {};
    if (Query(command, kNumberReplyLength, kNumberTimeoutMs, reply) != 0 || ScanInts(reply, 2, values) != 1)
        return false;
    value = values[0];
    return true;
}

bool OneReal(const std::string& command, double& value) {
    std::string reply;
    double values[2] = {};
    if (Query(command, kNumberReplyLength, kNumberTimeoutMs, reply) != 0 || ScanReals(reply, 2, values) != 1)
        return false;
    value = values[0];
    return true;
}

// A "?err" answered within the time-out with the number 0.
bool Confirmed(int timeoutMs, int tries) {
    std::string reply;
    // The first reply with text decides; only failed or empty tries are repeated, for a save up to
    // four at 1.5 s each, so some 6 s at worst.
    for (int n = 0; n < tries; ++n)
        if (Query("?err\r", kErrReplyLength, timeoutMs, reply) == 0 && !reply.empty())
            return std::atoi(reply.c_str()) == 0;
    return false;
}

}  // namespace

CorrectionQuery QueryCorrectionTables(const int (&corrFlags)[kAxisCount]) {
    CorrectionQuery result;
    // A late reply left from an earlier exchange could otherwise be taken for the answer to the
    // first query.
    if (CControllerLink* link = Link.load()) link->DiscardReplies();
    for (int axis = 0; axis < kAxisCount && result.ok; ++axis) {
        if (!corrFlags[axis]) continue;
        const char c = AxisCommandLetter(axis);
        int count = 0;
        if (!OneInteger(Format("?corrcount %c\r", c), count)) {
            result.ok = false;
            break;
        }
        if (count <= 0) continue;
        CorrectionTable table;
        table.axis = axis;
        table.serial = TextReply("?corrsn\r");
        table.name = TextReply(Format("?corrname %c\r", c));
        table.date = TextReply(Format("?corrdate %c\r", c));
        result.ok =
            OneReal(Format("?corrscal %c\r", c), table.scale) && OneReal(Format("?corrdist %c\r", c), table.distance);
        // The count is the last index, so a count of 2 reads three values. A failed read still
        // adds its value, but the table is dropped below.
        for (int index = 0; index <= count && result.ok; ++index) {
            int value = 0;
            result.ok = OneInteger(Format("?corrdata %c %d\r", c, index), value);
            table.values.push_back(value);
        }
        if (result.ok) result.tables.push_back(std::move(table));
    }
    return result;
}

void ProgramCorrectionPlan(const CorrectionPlan& plan, int (&counts)[kAxisCount]) {
    bool refused[kAxisCount] = {};
    for (const CorrectionStep& step : plan.steps) {
        switch (step.kind) {
            case CorrectionStep::Kind::Header:
                // Refused header values show in the "?err" of the table's first value.
                static_cast<void>(SendCommand(step.command + "\r", kSetTimeoutMs));
                break;
            case CorrectionStep::Kind::Count:
                counts[step.axis] = 0;
                refused[step.axis] = false;
                break;
            case CorrectionStep::Kind::Value:
                if (step.index == 0) refused[step.axis] = false;
                // Leaves the switch, not the loop: the steps of other axes still go out.
                if (refused[step.axis]) break;
                refused[step.axis] =
                    SendCommand(CorrectionCommand(step) + "\r", kSetTimeoutMs) != 0 || !Confirmed(kErrTimeoutMs, 1);
                break;
            case CorrectionStep::Kind::Save:
                if (refused[step.axis]) break;
                // The count is set only after the controller confirms; otherwise it keeps the 0
                // from the Count step.
                if (SendCommand(step.command + "\r", kSetTimeoutMs) == 0 && Confirmed(kSaveErrTimeoutMs, kSaveErrTries))
                    counts[step.axis] = step.index;
                break;
        }
    }
}
