/*
 * Turns a seed and a length in hours into a list of random steps, and puts a step into words.
 * MakeScript passes one generator through Draw until the steps' own times fill the length. Adding,
 * removing or moving a draw therefore changes what a known seed produces. The name tables are
 * indexed by enum value and have to follow the order of the enums.
 */
#include "SoakScript.h"

#include <random>

namespace stop_soak {

namespace {

constexpr std::int64_t kMillisPerHour = 3'600'000;

// Every step draws the same values whatever it uses, so that a step's draws never
// shift the next one's.
Step Draw(std::mt19937& random) {
    // The standard leaves this distribution's method to the library, so a seed can give another
    // script under another standard library.
    const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Repeated entries are weights: of 11, Move has 3, None has 2 and each other activity has 1.
    static constexpr Activity kActivities[] = {
        Activity::None,        Activity::None,    Activity::Greyed,       Activity::Move,
        Activity::Move,        Activity::Move,    Activity::Calibrate,    Activity::RangeMeasure,
        Activity::CommandFile, Activity::Meander, Activity::PositionList,
    };
    Step s;
    s.activity = kActivities[below(static_cast<int>(std::size(kActivities)))];
    s.page = below(4);
    // 1 to 15 covers every non-empty set of the four axis bits; 5 sets bits 0 and 2.
    s.axes = 1 + below(15);
    s.target = below(80) - 40;
    s.clicks = 1 + below(2);
    const int line = below(8);  // sound more often than any one fault
    // 0 to 4 become Silent to RefusingAMove and 5 to 7 Sound, so three in eight lines are sound.
    s.line = line < 5 ? static_cast<LineState>(line + 1) : LineState::Sound;
    s.refusedAfter = below(3);
    s.press = below(4) != 0;
    s.display = below(2) == 0;
    s.escape = !s.display || below(2) == 0;  // a posted click could reach a button a box disables
    s.hung = below(8) == 0;
    // Half the steps press with the input, the others after 1 to 12 returned calls.
    s.afterCalls = below(2) == 0 ? 0 : 1 + below(12);
    s.passMs = 50 + below(2000);
    // Clicks on "> Absolute" go in with STOP behind them; the rest has no call to wait for.
    if (s.activity == Activity::Move || s.activity == Activity::None || s.activity == Activity::Greyed)
        s.afterCalls = 0;
    return s;
}

const char* ActivityName(Activity a) {
    static constexpr const char* kNames[] = {
        "", "Snapshot page (STOP greyed)", "> Absolute", "CAL", "RM", "F8 command file", "meander", "position list"};
    return kNames[static_cast<int>(a)];
}

}  // namespace

std::vector<Step> MakeScript(unsigned seed, double hours) {
    std::mt19937 random(seed);
    std::vector<Step> script;
    const auto length = static_cast<std::int64_t>(hours * kMillisPerHour);
    for (std::int64_t ms = 0; ms < length;) {
        script.push_back(Draw(random));
        // A pressed step with passMs 1000 uses 16000 ms. The step that crosses the end stays
        // whole, so a script can run over its length; zero hours give an empty one.
        ms += script.back().passMs + (script.back().press ? kWatchMs : 0);
    }
    return script;
}

std::string Describe(const Step& s) {
    static constexpr const char* kPages[] = {"Manual Move page", "Terminal page", "Meander page", "Position List page"};
    static constexpr const char* kLines[] = {"sound", "silent", "garbled", "cut", "unplugged", "refusing a move"};
    // None has an empty name in the other table because its page is shown instead.
    std::string text = s.activity == Activity::None ? kPages[s.page] : ActivityName(s.activity);
    if (s.activity == Activity::Move)
        text += " to " + std::to_string(s.target) + " (" + std::to_string(s.clicks) + " clicks)";
    if (s.activity == Activity::Calibrate || s.activity == Activity::RangeMeasure)
        text += " of axes " + std::to_string(s.axes);
    text += std::string(", line ") + kLines[static_cast<int>(s.line)];
    // The remaining fields describe the press, so they are left out when there is none.
    if (!s.press) return text + ", no STOP";
    text += std::string(", then ") + (s.display ? "display " : "posted ") + (s.escape ? "Esc" : "STOP button");
    text += s.afterCalls == 0 ? " with the input" : " after " + std::to_string(s.afterCalls) + " calls";
    if (s.hung) text += ", every call hung";
    return text;
}

}  // namespace stop_soak
