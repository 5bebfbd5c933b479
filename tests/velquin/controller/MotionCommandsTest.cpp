// Which text commands start the axes: the program's rule against the simulated
// controller's own reading, for every command of its table, written as a person
// may write them in the Terminal or a command file (any case, tabs, blanks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "fenlo/Controller.h"
#include "velquin/controller/MotionCommands.h"

namespace {

using fenlo::sim::Controller;
using fenlo::sim::MotionKind;
using fenlo::sim::MotionRecord;

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The argument forms the commands of the table take.
constexpr const char* kArguments[] = {"", " x", " x 5", " 5 5", " -3 2 1"};

// A command as written plainly, in capitals with tabs, and in mixed case with blanks.
std::vector<std::string> Writings(const std::string& plain) {
    std::string upper = Upper(plain);
    std::replace(upper.begin(), upper.end(), ' ', '\t');
    std::string mixed = plain;
    for (std::size_t i = 0; i < mixed.size(); i += 2)
        mixed[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(mixed[i])));
    return {plain, "\t" + upper, "  " + mixed + "  "};
}

// Whether the controller starts a motion when it receives the line.
bool StartsAt(Controller& controller, const std::string& line) {
    controller.StopAll();
    controller.ClearMoveLog();
    controller.Receive(line + "\r");
    const std::vector<MotionRecord> log = controller.MotionLog();
    return std::any_of(log.begin(), log.end(), [](const MotionRecord& r) { return r.kind != MotionKind::Stop; });
}
bool Moves(const std::string& line) {
    Controller controller(fenlo::sim::ConfigFromSpec({}));
    return StartsAt(controller, line);
}

TEST(MotionCommands, AgreeWithTheControllerForEveryCommandOfItsTable) {
    for (const std::string_view keyword : Controller::CommandKeywords()) {
        // One controller for the keyword's forms, a form that moves once being what
        // the rule must catch; the settings last, as they may restart it.
        Controller controller(fenlo::sim::ConfigFromSpec({}));
        for (const std::string_view prefix : {"?", "", "!"}) {
            bool anyMoves = false;
            std::vector<std::string> writings;
            for (const char* arguments : kArguments) {
                const std::string plain = std::string(prefix) + std::string(keyword) + arguments;
                const bool moves = StartsAt(controller, plain);
                anyMoves = anyMoves || moves;
                for (const std::string& writing : Writings(plain)) {
                    // The controller reads every writing alike.
                    if (moves) {
                        EXPECT_TRUE(Moves(writing)) << '"' << writing << '"';
                    }
                    writings.push_back(writing);
                }
            }
            // A command that moves in one of its forms is checked in all: the
            // controller may refuse some, but none moves without the check.
            for (const std::string& writing : writings)
                EXPECT_EQ(StartsMotion(writing), anyMoves) << '"' << writing << '"';
        }
    }
}

TEST(MotionCommands, EveryLineOfAText) {
    EXPECT_TRUE(StartsMotion("?pos\r!MOA x 5\r"));
    EXPECT_TRUE(StartsMotion("!vel 1\n  !Mor y 2"));
    EXPECT_TRUE(StartsMotion("garbage\x1b!cal x\r"));
    EXPECT_FALSE(StartsMotion("!calrefspeed x 5\r!morx\r?moa\r"));
    EXPECT_FALSE(StartsMotion(""));
    EXPECT_TRUE(StartsMotion("!moa,x,5"));  // the keyword ends at the comma
}

}  // namespace
