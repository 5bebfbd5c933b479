// STOP at every library call, handed in through the link's STOP path (the abort
// flag, then StopAxes, as the main window's STOP and a page's hide give them) on
// the thread that makes the call.
#include "velquin/support/EveryCallWays.h"
#include "velquin/support/OperationFixture.h"

#include "velquin/controller/ControllerLink.h"

#include <string>

namespace operation_test {
namespace {

using Ways = EveryCallWays<OperationFixture>;

class StopAtEveryCall : public Ways, public ::testing::WithParamInterface<Ways::Way> {
protected:
    void StopNow() override {
        CControllerLink* link = Link.load();
        // As STOP: their results are not looked at.
        static_cast<void>(link->SetAbortFlag());
        static_cast<void>(link->StopAxes());
    }
};

TEST_P(StopAtEveryCall, NothingStartsAfterTheStop) { StopAtEachCall(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EachWay, StopAtEveryCall, ::testing::ValuesIn(Ways::AllWays()), &Ways::Named);

}  // namespace
}  // namespace operation_test
