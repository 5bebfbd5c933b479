// STOP at every library call as a person gives it: Esc, or a click on STOP, through
// the X display (the two take turns) as the Nth call starts. A call on the worker
// waits until the window thread has counted the STOP, so the press comes first;
// on the window thread the press waits in the display for the thread's next read,
// as a person's press during that call would. A second person answers the boxes and
// dialogs the ways open (Cal Learn's, Measure Pitch's, a list loaded through its
// chooser) by their titles: after a STOP no box offers to keep what the stopped
// measurement found, and each attempt ends with nothing left over the main window.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BoxesByTitle.h"
#include "LongLoops.h"
#include "StopOnScreenFixture.h"
#include "StopPresser.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/support/EveryCallWays.h"

namespace velquin_present {
namespace {

using Ways = operation_test::EveryCallWays<StopOnScreenFixture>;
using Rules = std::map<std::string, BoxesByTitle::Rule>;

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
        const auto counted = [&] { return link->StopCount() > before; };
        m_presser->Press();
        if (GetCurrentThreadId() == m_windowThread) {
            // The call lasts until the press is read, in the program's own wait that
            // answers the display, with the clock standing for it.
            Clock.KeepCallerWaiting(true);
            EXPECT_TRUE(link->WaitAnswering(counted, kCallLastsMs))
                << "the window thread's wait did not take the press";
            Clock.KeepCallerWaiting(false);
            return;
        }
        // The call waits until STOP is counted: for ever when the window thread does
        // not read the display (the fault).
        static_cast<void>(Eventually("the window thread to take the press while the call waits", counted));
    }

    // The act with the person answering its windows, then nothing of them left.
    void ActAndSettle(const Way& way, int attempt) override {
        m_stopsBefore = Link.load()->StopCount();
        m_questionAnswered = false;
        m_offeredAfterStop = false;
        const Rules rules = RulesFor(way);
        BoxesByTitle person(s_server->Name(), Shown(), rules);
        Ways::ActAndSettle(way, attempt);
        for (const std::string& title : person.Unexpected()) ADD_FAILURE() << "\"" << title << "\" opened";
        EXPECT_FALSE(m_offeredAfterStop) << "after the STOP at call " << attempt
                                         << " a box offered to save the measured pitches";
        EXPECT_TRUE(IsWindowEnabled(MainWindow())) << "a window still holds the main window";
        for (const auto& [title, rule] : rules) EXPECT_EQ(FindWindow(nullptr, title.c_str()), nullptr) << title;
    }
    // The dialog opened by the page's key: the person does the rest, on a running clock.
    void LearnInTheDialog(int) override {
        Clock.SetAutoAdvance(true);
        win32test::PressKey(MoveItem(IDC_MM_ARROW_UP), 'C');
    }
    void LoadList(const std::filesystem::path& file) override {
        const HWND list = PageControl(PositionListPage, IDC_PL_LIST);
        ASSERT_TRUE(UserAnswersChooser(PageControl(PositionListPage, IDC_PL_LOAD),
                                       "Load Position List: ", file.filename().string(),
                                       [&] { return SendMessage(list, LVM_GETITEMCOUNT, 0, 0) > 0; }))
            << "the list did not load";
    }
    // The ways a person answers boxes in take longer: CI tries a fixed sample of them.
    std::vector<int> CallsToTry(const Way& way, int calls) override {
        if (RulesFor(way).empty()) return Ways::CallsToTry(way, calls);
        std::vector<int> each(static_cast<std::size_t>(calls));
        std::iota(each.begin(), each.end(), 1);
        return operation_test::EveryCall() ? each : fenlo_test::Sampled(each, kPersonCalls);
    }

private:
    static constexpr std::size_t kPersonCalls = 8;
    static constexpr DWORD kCallLastsMs = 3'600'000;

    static std::string CalLearnTitle() {
        return AxisSettingsTable[0].EncoderRefSignal == 2 ? "Cal Learn for Axis 1"
                                                          : "Cal Learn NOT AVAILABLE, wrong Encoder Ref.Mark Setting";
    }
    // Cal Learn's run over: its box released, the other runs' boxes usable again,
    // and neither thread busy with its end (a click that comes during a wait that a
    // STOP cut short is dropped, as the program drops all input before a STOP).
    bool CalLearnOver(HWND dialog) const {
        return WorkerCaughtUp() && ControllerState.Busy == 0 &&
               IsDlgButtonChecked(dialog, IDC_CL_CAL_LEARN) != BST_CHECKED &&
               IsWindowEnabled(GetDlgItem(dialog, IDC_CL_CAL));
    }
    // What the person answers in each way's windows, by title.
    Rules RulesFor(const Way& way) {
        const std::string name = way.name;
        StopAtEveryCallOnScreen* self = this;
        if (name == "CalLearn")
            return {{CalLearnTitle(),
                     [self, clicked = false](XDisplayUser& hand, unsigned long shown, HWND dialog) mutable {
                         const auto at = [&](int id) {
                             return present_test::CentreOnDisplay(dialog, GetDlgItem(dialog, id));
                         };
                         if (!std::exchange(clicked, true)) {
                             hand.Click(shown, at(IDC_CL_CAL_LEARN));
                             return false;
                         }
                         if (!self->m_questionAnswered || !self->CalLearnOver(dialog)) return false;
                         hand.Click(shown, at(IDOK));
                         return true;
                     }},
                    {"Cal Learn", [self](XDisplayUser& hand, unsigned long shown, HWND box) {
                         const bool answered = BoxesByTitle::Click(IDYES)(hand, shown, box);
                         self->m_questionAnswered = self->m_questionAnswered || answered;
                         return answered;
                     }}};
        if (name == "MeasurePitch")
            return {{"AutoPitch", [self](XDisplayUser& hand, unsigned long shown, HWND box) {
                         const bool asks = GetDlgItem(box, IDNO) != nullptr;
                         if (asks && Link.load()->StopCount() != self->m_stopsBefore) self->m_offeredAfterStop = true;
                         return BoxesByTitle::Click(asks ? IDNO : IDOK)(hand, shown, box);
                     }}};
        return {};
    }

    DWORD m_windowThread = 0;
    std::optional<StopPresser> m_presser;
    std::atomic<std::uint64_t> m_stopsBefore{0};
    std::atomic<bool> m_questionAnswered{false};
    std::atomic<bool> m_offeredAfterStop{false};
};

TEST_P(StopAtEveryCallOnScreen, NothingStartsAfterThePress) { StopAtEachCall(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EachWay, StopAtEveryCallOnScreen, ::testing::ValuesIn(Ways::AllWays()), &Ways::Named);

}  // namespace
}  // namespace velquin_present
