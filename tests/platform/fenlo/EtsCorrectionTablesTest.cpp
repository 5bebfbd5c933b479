// The ETS bus' correction tables as the controller keeps them: one copy that the
// commands work on, loaded from a slot and saved into it per axis, and erased by
// mask for one axis or all.

#include "ConnectedController.h"

#include "fenlo/EtsBus.h"

namespace fenlo_test {
namespace {

class EtsCorrectionTables : public ConnectedController {
protected:
    void SetUp() override {
        ConnectedController::SetUp();
        controller->WithEts([](fenlo::sim::EtsBus& bus) {
            bus.Insert(1);
            bus.SetBusyTime(0);
        });
    }
};

TEST_F(EtsCorrectionTables, ATableIsBuiltSavedPerAxisAndLoadedBack) {
    EXPECT_EQ("0", Query("?corrcount y\r")) << "no table";
    for (const char* command : {"!corrsn S-1\r", "!corrname y two words\r", "!corrscal y 0.25\r", "!corrdata y 0 5\r",
                                "!corrdata y 1 -6\r", "!corrdata y 2 7\r"})
        ASSERT_EQ(0, Send(command));
    EXPECT_EQ("0/0", Error());
    EXPECT_EQ("2", Query("?corrcount y\r")) << "the last index";
    EXPECT_EQ("two words", Query("?corrname y\r"));
    EXPECT_EQ("-6", Query("?corrdata y 1\r"));
    EXPECT_EQ(0, Send("!corrdata y 0 1000000\r"));
    EXPECT_EQ("0/5", Error()) << "seven digits";

    EXPECT_EQ(0, Send("!etssave 1 264\r"));  // X only: Y is not stored
    EXPECT_EQ("0 0 0 0", Query("?etscorr 1\r"));
    EXPECT_EQ(0, Send("!etssave 1 520\r"));
    EXPECT_EQ("0 1 0 0", Query("?etscorr 1\r"));
    EXPECT_EQ(0, Send("!corrdata y 0 1\r"));  // a new table in the copy only
    controller->Restart();
    EXPECT_EQ(0, Send("!etsread 1\r"));
    EXPECT_EQ("2", Query("?corrcount y\r"));
    EXPECT_EQ("5", Query("?corrdata y 0\r"));
    EXPECT_EQ("S-1", Query("?corrsn\r"));
}

TEST_F(EtsCorrectionTables, ErasedForOneAxisOrAllWithoutAnAxisLetter) {
    fenlo::sim::Corrections tables;
    for (auto& axis : tables.axes) axis.values = {1, 2};
    controller->WithEts([&](fenlo::sim::EtsBus& bus) { bus.StoreCorrections(1, tables); });
    EXPECT_EQ("1 1 1 1", Query("?etscorr 1\r"));
    EXPECT_EQ(0, Send("!etsclear z 1 8\r"));
    EXPECT_EQ("1 1 0 1", Query("?etscorr 1\r"));
    EXPECT_EQ(0, Send("!etsclear  1 8\r"));
    EXPECT_EQ("0 0 0 0", Query("?etscorr 1\r"));
    EXPECT_EQ("0/0", Error());
    controller->WithEts([](fenlo::sim::EtsBus& bus) { EXPECT_TRUE(bus.StoredCorrections(1).axes[0].values.empty()); });
}

}  // namespace
}  // namespace fenlo_test
