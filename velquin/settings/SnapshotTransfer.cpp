/*
 * Carries the snapshot settings and the pre-home and home positions between the controller and
 * SnapshotSettings as text commands. A read asks for each value in turn and carries on after a
 * failure, so the fields that were answered are updated even when the result is 0. A send first
 * asks for the snapshot state, since that state is what it puts back after the settings have gone
 * out.
 */
#include "velquin/settings/SnapshotTransfer.h"

#include <optional>

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ErrorProtocol.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TriggerSettings.h"

namespace {

bool NoSnapshot() { return ControllerState.SnapshotFeature == 0; }

// Exactly one integer.
std::optional<int> AskInt(const char* command, int replyLength) {
    std::string reply;
    int v[2] = {};
    // Room for two values lets a reply with too many be told apart: "3" scans as 1 and is taken,
    // "3 4" scans as 2 and is refused.
    if (Query(command, replyLength, 250, reply) != 0 || ScanInts(reply, 2, v) != 1) return std::nullopt;
    return v[0];
}

// Up to four positions; the ones read replace the leading entries. false when
// none came.
bool AskPositions(const char* command, double (&positions)[kAxisCount]) {
    std::string reply;
    double v[4] = {};
    if (Query(command, 63, 250, reply) != 0) return false;
    const int count = ScanReals(reply, 4, v);
    // An empty reply gives count -1, so nothing is copied and the result is false.
    for (int a = 0; a < count; ++a) positions[a] = v[a];
    return count >= 1;
}

std::string PositionsCommand(const char* keyword, const double (&p)[kAxisCount]) {
    return Format("!%s %f %f %f %f\r", keyword, p[0], p[1], p[2], p[3]);
}

int SendSnapshotList(CErrorProtocol* list) {
    SnapshotSettingsRecord& s = SnapshotSettings;
    const std::optional<int> state = AskInt("?sns\r", 127);
    // Without a known state there is nothing to put back, so the function is neither switched off
    // here nor set at the end.
    if (state) {
        s.SnapshotOn = *state;
        static_cast<void>(SendCommand("!sns 0\r", 150));  // the settings below are checked one by one
    }
    int failed = 0;
    const auto send = [&](const std::string& command, const char* label) {
        const int sent = SendCommand(command, 100);
        // The error check comes first in the expression so that it runs even when sending failed;
        // a setting that fails both ways counts once.
        failed += CheckControllerError(list, label) != 0 || sent != 0;
    };
    send(s.SnapshotLevel ? "!snsl 1\r" : "!snsl 0\r", "SnapshotLevel");
    send(Format("!snsf %d\r", s.SnapshotFilter), "SnapshotFilter");
    send(Format("!snsm %d\r", s.SnapshotMode), "SnapshotMode");
    send(PositionsCommand("prehome", s.Prehome), "PreHome");
    send(PositionsCommand("home", s.Home), "Home");
    if (state) static_cast<void>(SendCommand(Format("!sns %d\r", *state), 150));  // as it was; read on the page
    return failed;
}

}  // namespace

int ReadSnapshotSettings() {
    if (NoSnapshot()) return 1;
    SnapshotSettingsRecord& s = SnapshotSettings;
    bool ok = true;
    const auto read = [&](const char* command, int& field) {
        if (const auto value = AskInt(command, 63))
            field = *value;
        else
            ok = false;
    };
    read("?sns\r", s.SnapshotOn);
    read("?snsm\r", s.SnapshotMode);
    // Read through a copy, so a failed query keeps the stored level; a reply of 2 is stored as 1.
    int level = s.SnapshotLevel;
    read("?snsl\r", level);
    s.SnapshotLevel = level != 0;
    read("?snsf\r", s.SnapshotFilter);
    read("?snsc\r", s.SnapshotCount);
    // &= does not short-circuit, so the home positions are still asked for after this fails.
    ok &= AskPositions("?prehome\r", s.Prehome);
    ok &= AskPositions("?home\r", s.Home);
    return ok ? 1 : 0;
}

int SendSnapshotCommands(CErrorProtocol* list) { return NoSnapshot() ? 0 : SendSnapshotList(list); }

int SendSnapshotSettings(int save, CErrorProtocol* list) {
    if (NoSnapshot()) return 1;
    if (SendSnapshotList(list) != 0) return 0;
    if (!save) return 1;
    CheckControllerError(nullptr, "");
    return SaveInController(127) == 0 ? 1 : 0;
}
