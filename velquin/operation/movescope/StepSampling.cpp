/*
 * Builds the text commands of the step measurement and sorts the controller's replies into
 * samples, the end of the move and the rest. No state is kept: axis, signal and firmware version
 * come with the calls. StepQuery has to be asked first, because its empty result is the check of
 * the axis that the two move commands do not make themselves.
 */
#include "velquin/operation/movescope/StepSampling.h"

#include <cstdio>

namespace {

constexpr double kSecondEncoderChannelFirmware = 1.5699925;
constexpr double kSignedDifferenceFirmware = 1.488;
constexpr int kMaxMeasurementMs = 600000;
constexpr int kClosedLoopDifference = 2;

char SourceLetter(int source) { return source >= 0 && source < 4 ? "xyza"[source] : '\0'; }

}  // namespace

std::string StepQuery(int function, int source, double firmwareVersion) {
    const char letter = SourceLetter(source);
    if (!letter) return {};
    char command[32];
    switch (function) {
        case 0:
            std::snprintf(command, sizeof command,
                          firmwareVersion <= kSecondEncoderChannelFirmware ? "?encamp %c\r" : "?encamp %c1\r", letter);
            break;
        case 1: std::snprintf(command, sizeof command, "?isvel %c\r", letter); break;
        case 2: std::snprintf(command, sizeof command, "?ctrdiff %c\r", letter); break;
        default: return {};
    }
    return command;
}

std::string StepStartCommand(int source, double distance, const std::string& query) {
    char command[96];
    // The reports go on before the move, so that its end is reported. The query follows in the
    // same text, so that the first read already has a query ahead of it.
    std::snprintf(command, sizeof command, "!autostatus 1\r!mor %c %.6lf\r", SourceLetter(source), distance);
    return command + query;
}

std::string StepReturnCommand(int source, double distance) {
    char command[96];
    std::snprintf(command, sizeof command, "!autostatus 0\r!mor %c %.6lf\r", SourceLetter(source), -distance);
    return command;
}

int StepTimeLimitMs(bool distanceMode, double value) {
    if (distanceMode) return kMaxMeasurementMs;
    const double ms = value * 1000.0;
    if (!(ms < kMaxMeasurementMs)) return kMaxMeasurementMs;  // also NaN
    // 2.5 s gives 2500; zero or a negative time gives 0.
    return ms > 0 ? static_cast<int>(ms) : 0;
}

StepReply ReadStepReply(std::string_view reply, bool distanceMode, int function, double firmwareVersion,
                        double* value) {
    // Tested before the number scan, which does not know this report.
    if (distanceMode && reply.size() == 5 && reply.find('@') != std::string_view::npos) return StepReply::EndOfMove;
    const std::string text(reply);
    double first = 0.0;
    double second = 0.0;
    // Two numbers make sscanf return 2 and an empty reply EOF, so both are Invalid.
    if (std::sscanf(text.c_str(), "%lf %lf", &first, &second) != 1) return StepReply::Invalid;
    if (firmwareVersion < kSignedDifferenceFirmware && function == kClosedLoopDifference) first = -first;
    *value = first;
    return StepReply::Sample;
}
