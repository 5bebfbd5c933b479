#pragma once
// The automatic pitch measurement's exchanges and texts, apart from the controller
// and the windows: the pitch query by firmware, reading its reply and the
// autopitch flags, and the boxes' texts.

#include <string>
#include <string_view>

// "?pitch %c 6\r" from firmware 1.422 on (six decimals), before it "?pitch %c \r".
std::string PitchQuery(int axis, double firmwareVersion);
// The pitch of a "?pitch" reply: exactly one number ("%lf %lf" reading one) that
// is above 0; -1.0 otherwise.
double ParsePitch(std::string_view reply);

// A "?autopitch" reply: a '.' means the controller has no automatic pitch
// measurement; otherwise up to four flags ("%d %d %d %d").
struct AutoPitchReply {
    bool supported = false;
    int count = 0;  // flags read, 0..4
    int flags[4] = {-1, -1, -1, -1};
};
AutoPitchReply ParseAutoPitchReply(std::string_view reply);

// The warning about selected axes that no CAL step holds (axes: their mask), in
// German for language 1, else in English.
std::string AxesNotInSequenceText(int language, int axes);
inline constexpr const char* kAxesNotInSequenceCaption = "CAL/RM Step required for AutoPitch";

// The result box: "<heading>:\r\n\r\n", one "pitch[x] = ... mm" paragraph per axis,
// then question (empty for none).
std::string PitchResultText(std::string_view heading, const double pitch[4], int axisCount, std::string_view question);
