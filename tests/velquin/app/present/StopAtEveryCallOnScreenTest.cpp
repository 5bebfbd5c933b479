// STOP at every library call as a person gives it: Esc, or a click on STOP, through
// the X display (the two take turns) as the Nth call starts. A call on the worker
// waits until the window thread has counted the STOP, so the press comes first;
// on the window thread the press waits in the display for the thread's next read,
// as a person's press during that call would.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "StopOnScreenFixture.h"
#include "StopPresser.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/support/EveryCallWays.h"

namespace velquin_present {
namespace {

using Ways = operation_test::EveryCallWays<StopOnScreenFixture>;

// On the display a box waits for a person: the ways whose boxes are answered by
// script are left to the link's loop.
std::vector<Ways::Way> WaysWithoutBoxes() {
    std::vector<Ways::Way> ways = Ways::AllWays();
    std::erase_if(ways, [](const Ways::Way& way) { return way.answered; });
    return ways;
}

class StopAtEveryCallOnScreen : public Ways, public ::testing::WithParamInterface<Ways::Way> {
protected:
    void SetUp() override {
        Ways::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_windowThread = GetWindowThreadProcessId(MainWindow(), nullptr);
        m_presser.emplace(s_server->Name(), Shown(), CentreOf(Control(IDC_STOP)),
                          StopPresser::Hand::EscAndClickByTurns);
    }
    void TearDown() override {
        m_presser.reset();
        Ways::TearDown();
    }
    void StopNow() override {
        const CControllerLink* link = Link.load();
        const std::uint64_t before = link->StopCount();
        m_presser->Press();
        if (GetCurrentThreadId() == m_windowThread) return;
        // The call waits until STOP is counted: for ever when the window thread does
        // not read the display (the fault).
        static_cast<void>(Eventually("the window thread to take the press while the call waits",
                                     [&] { return link->StopCount() > before; }));
    }

private:
    DWORD m_windowThread = 0;
    std::optional<StopPresser> m_presser;
};

TEST_P(StopAtEveryCallOnScreen, NothingStartsAfterThePress) { StopAtEachCall(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EachWay, StopAtEveryCallOnScreen, ::testing::ValuesIn(WaysWithoutBoxes()), &Ways::Named);

}  // namespace
}  // namespace velquin_present
