/*
 * Builds the pitch query for a firmware version, reads the replies to it and to the autopitch
 * query, and composes the warning and result texts. The functions share no state, so their results
 * depend on the arguments alone.
 */
#include "velquin/operation/manualmove/PitchMeasurement.h"

#include <cstdio>

namespace {

constexpr double kSixDecimalPitchFirmware = 1.422;
constexpr int kGermanLanguage = 1;
constexpr char kLowerLetters[] = "xyza";
constexpr char kUpperLetters[] = "XYZA";

}  // namespace

std::string PitchQuery(int axis, double firmwareVersion) {
    // The mask keeps the index within the four letters: axis 5 would give 'y'.
    const char letter = kLowerLetters[axis & 3];
    char command[16];
    if (firmwareVersion >= kSixDecimalPitchFirmware)
        std::snprintf(command, sizeof command, "?pitch %c 6\r", letter);
    else
        std::snprintf(command, sizeof command, "?pitch %c \r", letter);
    return command;
}

double ParsePitch(std::string_view reply) {
    const std::string text(reply);
    double pitch = 0.0;
    double second = 0.0;
    // sscanf must convert exactly one number: "2.5" gives 2.5, while "2.5 1.0" converts two and
    // gives -1.0.
    if (text.empty() || std::sscanf(text.c_str(), "%lf %lf", &pitch, &second) != 1) return -1.0;
    return pitch > 0.0 ? pitch : -1.0;
}

AutoPitchReply ParseAutoPitchReply(std::string_view reply) {
    AutoPitchReply result;
    // Returns the defaults: unsupported, count 0 and the flags at -1.
    if (reply.find('.') != std::string_view::npos) return result;
    result.supported = true;
    const std::string text(reply);
    const int read = std::sscanf(text.c_str(), "%d %d %d %d", &result.flags[0], &result.flags[1], &result.flags[2],
                                 &result.flags[3]);
    // On blank text sscanf returns EOF, which is negative, so the count is held at 0.
    result.count = read > 0 ? read : 0;
    // A reply of "1 0" gives count 2 and the flags 1, 0, -1, -1.
    for (int axis = result.count; axis < 4; ++axis) result.flags[axis] = -1;
    return result;
}

std::string AxesNotInSequenceText(int language, int axes) {
    const bool german = language == kGermanLanguage;
    std::string text =
        german ? "Achse ist nicht in CAL/RM Ablauf freigegeben:" : "Axis is not enabled in CAL/RM Sequence:";
    // Mask 5 has bits 0 and 2 set and appends " X Z".
    for (int axis = 0; axis < 4; ++axis)
        if (axes & (1 << axis)) (text += ' ') += kUpperLetters[axis];
    text += german ? "\n\nOK = Pitch trotzdem messen\n\nABBRUCH = Abbrechen um Achse in CAL/RM Ablauf zu aktivieren"
                   : "\n\nOK = Continue\n\nCANCEL = Cancel to change CAL/RM Sequence";
    return text;
}

std::string PitchResultText(std::string_view heading, const double pitch[4], int axisCount, std::string_view question) {
    std::string text(heading);
    text += ":\r\n\r\n";
    char line[64];
    for (int axis = 0; axis < axisCount && axis < 4; ++axis) {
        std::snprintf(line, sizeof line, "pitch[%c] = %7.4lf mm\r\n\r\n", kLowerLetters[axis], pitch[axis]);
        text += line;
    }
    text += question;
    return text;
}
