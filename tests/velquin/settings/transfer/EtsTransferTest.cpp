// The ETS transfer against the simulated controller's ETS bus: reading, writing with
// a power cycle between, the write order under the firmware and type rules, the
// save and erase confirmations, the bus scan, the gate, and bad replies.

#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>

#include "TransferFixture.h"
#include "fenlo/EtsBus.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/SettingsDefaults.h"

namespace transfer_test {
namespace {

using fenlo::sim::EtsBus;

// A stage whose every field differs from the defaults and survives the write formats.
EtsStageData StageFor(int slot, int axis) {
    // The braces zero the fields not set below, so whole records can be compared with ==.
    EtsStageData s{};
    s.Apply = 1;
    s.AssignBits = 0x3B7FFF;  // every field the controller knows
    // Slot and axis are worked into the number so that mixed-up records show: slot 2, axis 1 gives
    // 400 + 20 + 1 = 421.
    s.MotorSteps = 400 + 10 * slot + axis;
    s.PitchDefault = 2.5 + axis;
    s.PitchTolerance = 0.02;
    s.GearDefault = 4.5;
    s.CurDefault = 0.75;
    s.CurMax = 1.5;
    s.VelMax = 150.125;
    s.AccelMax = 1.25;
    s.AxisDir = 1;
    s.Sw0Active = 1;
    s.SwRefActive = 1;
    s.SwEndActive = 0;
    s.Sw0Polarity = 1;
    s.SwRefPolarity = 0;
    s.SwEndPolarity = 1;
    s.Sw0Type = 0;
    s.SwRefType = 1;
    s.SwEndType = 0;
    s.SwDirection = 1;
    s.EncType = 2;
    s.EncPeriod = 0.02;
    s.MotorTable = 3;
    s.BackLash = 0.5;
    s.AngleCorr = 2.5;
    s.HdiDir = 1;
    s.AxLen = 120.5;
    return s;
}

std::string Bits(unsigned value) {
    // Bit 0 is the leftmost character, the reverse of the usual way to write a binary number: 0x3B
    // becomes 1101110000000000.
    std::string bits(16, '0');
    for (int i = 0; i < 16; ++i)
        if (value >> i & 1) bits[static_cast<std::size_t>(i)] = '1';
    return bits;
}

std::string Num(double v) {
    std::ostringstream out;
    // Fifteen digits print a short decimal as it was typed, where seventeen would turn 0.1 into
    // 0.10000000000000001.
    out.precision(15);
    out << v;
    return out.str();
}

// Puts a stage's data into the ETS memory as the factory stored it.
void PutStage(EtsBus& bus, int slot, int axis, const EtsStageData& s) {
    // The assignment bits are stored as two words of 16 bits. 0x3B7FFF is split into 0x7FFF here
    // and 0x3B in the next line.
    bus.Store(slot, "etsassign", axis, Bits(s.AssignBits & 0xFFFF));
    bus.Store(slot, "etsassignext", axis, Bits(s.AssignBits >> 16));
    bus.Store(slot, "etsmotorsteps", axis, std::to_string(s.MotorSteps));
    bus.Store(slot, "etsmotortable", axis, std::to_string(s.MotorTable));
    bus.Store(slot, "etspitch", axis, Num(s.PitchDefault));
    bus.Store(slot, "etspitchtol", axis, Num(s.PitchTolerance));
    bus.Store(slot, "etsgear", axis, Num(s.GearDefault));
    bus.Store(slot, "etscur", axis, Num(s.CurDefault));
    bus.Store(slot, "etsmaxcur", axis, Num(s.CurMax));
    bus.Store(slot, "etsmaxvel", axis, Num(s.VelMax));
    bus.Store(slot, "etsmaxaccel", axis, Num(s.AccelMax));
    bus.Store(slot, "etsaxisdir", axis, std::to_string(s.AxisDir));
    // The three switches share one entry, in the order Sw0, SwRef, SwEnd. The polarities and types
    // below keep the same order.
    bus.Store(slot, "etsswact", axis,
              std::to_string(s.Sw0Active) + " " + std::to_string(s.SwRefActive) + " " + std::to_string(s.SwEndActive));
    bus.Store(
        slot, "etsswpol", axis,
        std::to_string(s.Sw0Polarity) + " " + std::to_string(s.SwRefPolarity) + " " + std::to_string(s.SwEndPolarity));
    bus.Store(slot, "etsswtyp", axis,
              std::to_string(s.Sw0Type) + " " + std::to_string(s.SwRefType) + " " + std::to_string(s.SwEndType));
    bus.Store(slot, "etsswdir", axis, std::to_string(s.SwDirection));
    // This flag is 1 for encoder type 1 alone. StageFor uses type 2, so the flag is 0 and the type
    // has to come from etsenctype.
    bus.Store(slot, "etsencttl", axis, s.EncType == 1 ? "1" : "0");
    bus.Store(slot, "etsenctype", axis, std::to_string(s.EncType));
    bus.Store(slot, "etsencperiod", axis, Num(s.EncPeriod));
    bus.Store(slot, "etsbacklash", axis, Num(s.BackLash));
    bus.Store(slot, "etsanglecorr", axis, Num(s.AngleCorr));
    bus.Store(slot, "etshdidir", axis, std::to_string(s.HdiDir));
    bus.Store(slot, "etsaxlen", axis, Num(s.AxLen));
}

// A stage memory with its serial number and otherwise as erased.
void InsertStage(EtsBus& bus, int slot) {
    bus.Insert(slot);
    // Seven digits and the slot number make eight, the shortest serial number that a read accepts.
    bus.Store(slot, "configstagesn", 0, "1000000" + std::to_string(slot));
}

void PutSlot(EtsBus& bus, int slot, const char* serial) {
    // The 3 and the 12.5 are read back as EtsFirmware and OpHours of the slot.
    bus.Insert(slot, 3, 12.5);
    bus.Store(slot, "configstagesn", 0, serial);
    for (int axis = 0; axis < 4; ++axis) PutStage(bus, slot, axis, StageFor(slot, axis));
}

class EtsTransfer : public TransferFixture {
protected:
    void SetUp() override {
        TransferFixture::SetUp();
        TransferHooks hooks;
        // The hooks capture this, so they may be called just as long as the fixture object lives.
        hooks.showBusyWindow = [this](const char* text) { busy.push_back(text); };
        hooks.hideBusyWindow = [this] { busy.push_back("hidden"); };
        hooks.rebuildPageTree = [this] { ++rebuilt; };
        SetTransferHooks(std::move(hooks));
    }
    void Ets(const std::function<void(EtsBus&)>& f) { controller->WithEts(f); }
    // The "!" lines received since the log was cleared, with a prefix.
    std::vector<std::string> SentWith(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& line : Received())
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }

    // The texts of the busy window in the order of the calls, with "hidden" for each time it is
    // closed.
    std::vector<std::string> busy;
    int rebuilt = 0;
};

TEST_F(EtsTransfer, ReadingFillsTheRecordsOfThePresentSlotsAndResetsTheOthers) {
    Ets([](EtsBus& bus) {
        PutSlot(bus, 0, "12345678");
        PutSlot(bus, 2, "987654321");
        bus.SetFlag(2, "etscorr", 1, true);
    });
    EtsStageTable[1][0].MotorSteps = 777;  // an absent slot's old content goes

    EXPECT_EQ(ReadEtsData(kAllEtsSlots), 1);

    // Bit n stands for slot n, so slots 0 and 2 give 1 + 4 = 5.
    EXPECT_EQ(ControllerState.EtsPresentMask, 0b0101);
    for (int slot : {0, 2})
        for (int axis = 0; axis < 4; ++axis) EXPECT_EQ(EtsStageTable[slot][axis], StageFor(slot, axis)) << slot << axis;
    // Slot 1 is absent, so its 777 has been replaced by the default of 200.
    EXPECT_EQ(EtsStageTable[1][0].MotorSteps, 200u);
    EXPECT_STREQ(EtsSettings.SlotInfo[0].StageSN, "12345678");
    EXPECT_STREQ(EtsSettings.SlotInfo[2].StageSN, "987654321");
    EXPECT_EQ(EtsSettings.SlotInfo[2].EtsFirmware, 3);
    EXPECT_DOUBLE_EQ(EtsSettings.SlotInfo[2].OpHours, 12.5);
    EXPECT_EQ(EtsSettings.SlotInfo[2].EtsCorr[1], 1);
    // "!etsread" gave the controller the stage data of each slot.
    EXPECT_TRUE(ReceivedLine("!etsread 0"));
    EXPECT_TRUE(ReceivedLine("!etsread 2"));
    EXPECT_DOUBLE_EQ(controller->Number("pitch", 1), StageFor(2, 1).PitchDefault);
    EXPECT_EQ(busy.front(), "Reading ETS Data from Controller...");
    EXPECT_EQ(busy[1], "Transfering ETS Data to Controller...");
    EXPECT_EQ(busy.back(), "hidden");
}

// A scan reads every slot and sends "!etsread": only the ETS modes that use the
// stage's settings let them replace what the user set up.
TEST_F(EtsTransfer, AScanLeavesTheAxesAloneInTheModesWithoutStageSettings) {
    Ets([](EtsBus& bus) { PutSlot(bus, 2, "987654321"); });
    const struct {
        int mode;
        bool taken;
    } cases[] = {{0, false}, {1, false}, {5, false}, {2, true}, {4, true}, {6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(controller->SetNumber("etsmode", 0, c.mode), 0);
        // The pitch is set anew in each case because a case that takes the stage's settings
        // replaces it. The stage has 2.5 + 1 = 3.5 for this axis, so 3.0 can be told from it.
        ASSERT_EQ(controller->SetNumber("pitch", 1, 3.0), 0);
        ASSERT_EQ(ReadEtsData(kAllEtsSlots), 1);
        // The command has to have gone out, so that an unchanged pitch is due to the mode and not
        // to a missing "!etsread".
        ASSERT_TRUE(ReceivedLine("!etsread 2"));
        EXPECT_DOUBLE_EQ(controller->Number("pitch", 1), c.taken ? StageFor(2, 1).PitchDefault : 3.0);
        EXPECT_EQ(EtsSettings.Mode, c.mode);
    }
}

TEST_F(EtsTransfer, WrittenStageAndOptionDataSurviveAPowerCycle) {
    Ets([](EtsBus& bus) {
        InsertStage(bus, 0);
        InsertStage(bus, 2);
    });
    // This first read finds out that slots 0 and 2 are present, and the write below saves just
    // these two.
    ASSERT_EQ(ReadEtsData(kAllEtsSlots), 1);
    for (int slot : {0, 2})
        for (int axis = 0; axis < 4; ++axis) EtsStageTable[slot][axis] = StageFor(slot, axis);
    std::strcpy(EtsSettings.SlotInfo[2].StageSN, "55566677");
    // Puts the option data of axis X in slot 2 to use. The other axes stay at 0, which is checked
    // for axis Y after the power cycle.
    EtsSettings.Use[2][0] = 1;
    EtsOptionData& option = EtsOptionTable[2][0];
    option.Vel1 = 30.5;
    option.CtrD2 = 77;
    option.KeySpeed1 = 3.25;
    option.AxisMode = 2;
    // The expected values are copied now because SetDefaults overwrites the tables before the
    // second read.
    std::array<std::array<EtsStageData, 4>, 4> stages;
    for (int slot = 0; slot < 4; ++slot)
        for (int axis = 0; axis < 4; ++axis) stages[slot][axis] = EtsStageTable[slot][axis];
    const EtsOptionData written = option;

    EXPECT_EQ(WriteEtsData(kAllEtsSlots), 1);  // only the present slots are saved
    // Both slots got stage data, but slot 2 also has a new serial number and option data in use,
    // so its save carries a larger mask.
    EXPECT_EQ(SentWith("!etssave"), (std::vector<std::string>{"!etssave 0 2", "!etssave 2 274"}));

    // Restart plays the power cycle and SetDefaults clears the program's side, so what is read
    // afterwards must come from the saved ETS memory.
    controller->Restart();
    SetDefaults();
    ProgramSettings.ShowErrorProtocol = 1;
    ASSERT_EQ(ReadEtsData(kAllEtsSlots), 1);
    for (int slot : {0, 2})
        for (int axis = 0; axis < 4; ++axis) EXPECT_EQ(EtsStageTable[slot][axis], stages[slot][axis]) << slot << axis;
    EXPECT_STREQ(EtsSettings.SlotInfo[2].StageSN, "55566677");
    EXPECT_EQ(EtsSettings.SlotInfo[2].EtsOpt[0], 1);
    EXPECT_EQ(EtsSettings.Use[2][0], 1);
    EXPECT_EQ(EtsSettings.Use[2][1], 0);
    EXPECT_EQ(EtsOptionTable[2][0], written);
}

// The stage-data writes of axis X of slot 0, under the firmware and type rules.
struct OrderCase {
    const char* name;
    const char* model;
    double firmware;
    int type;
    std::vector<std::string> keywords;  // the "!ets..." keywords sent for axis x, in order
};

// These fields go out in this order in each case that writes stage data. What depends on firmware
// or type comes after them.
const std::vector<std::string> kBase = {"etsmotorsteps", "etsmotortable", "etspitch",  "etspitchtol", "etsgear",
                                        "etscur",        "etsmaxcur",     "etsmaxvel", "etsmaxaccel", "etsswact",
                                        "etsswtyp",      "etsswpol",      "etsswdir",  "etsaxisdir"};

// Builds an expected sequence: the assignment words open and close it, with kBase, the encoder
// fields in middle and the later additions in tail between them. With extended set, etsassignext
// follows etsassign at both ends.
std::vector<std::string> Writes(std::vector<std::string> middle, std::vector<std::string> tail, bool extended) {
    std::vector<std::string> all = {"etsassign"};
    if (extended) all.push_back("etsassignext");
    all.insert(all.end(), kBase.begin(), kBase.end());
    all.insert(all.end(), middle.begin(), middle.end());
    all.insert(all.end(), tail.begin(), tail.end());
    all.push_back("etsassign");
    if (extended) all.push_back("etsassignext");
    return all;
}

// Down the PCIE cases the list grows: 1.402 brings etsbacklash, 1.464 the second assignment word
// and etsanglecorr, 1.5349 etshdidir, and 1.587 etsenctype and etsaxlen. PALVEX2009 has etshdidir
// at 1.48 already. An empty list means that no stage field may be sent for the axis, although the
// write still reports success.
const OrderCase kOrderCases[] = {
    {"Firmware1_393", "FENLO-PCIE", 1.393, 0x100, Writes({"etsencttl", "etsencperiod"}, {}, false)},
    {"Firmware1_402", "FENLO-PCIE", 1.402, 0x100, Writes({"etsencttl", "etsencperiod"}, {"etsbacklash"}, false)},
    {"Firmware1_464", "FENLO-PCIE", 1.464, 0x100,
     Writes({"etsencttl", "etsencperiod"}, {"etsbacklash", "etsanglecorr"}, true)},
    {"Firmware1_527", "FENLO-PCIE", 1.527, 0x100,
     Writes({"etsencttl", "etsencperiod"}, {"etsbacklash", "etsanglecorr"}, true)},
    {"Firmware1_5349", "FENLO-PCIE", 1.5349, 0x100,
     Writes({"etsencttl", "etsencperiod"}, {"etsbacklash", "etsanglecorr", "etshdidir"}, true)},
    {"Firmware1_587", "FENLO-PCIE", 1.587, 0x100,
     Writes({"etsenctype", "etsencttl", "etsencperiod"}, {"etsbacklash", "etsanglecorr", "etshdidir", "etsaxlen"},
            true)},
    {"Palvex2009HandInput", "FENLO-PALVEX2009", 1.48, 0x300,
     Writes({"etsencttl", "etsencperiod"}, {"etsbacklash", "etsanglecorr", "etshdidir"}, true)},
    // The encoder type goes to the PCI line as to PCI Express.
    {"Pci", "FENLO-PCI", 1.6, 0x10,
     Writes({"etsenctype", "etsencttl", "etsencperiod"}, {"etsbacklash", "etsanglecorr", "etshdidir", "etsaxlen"},
            true)},
    {"Ostrel", "FENLO-I", 1.6, 0x10000, {}},
    {"Compact", "FENLO-C", 1.6, 0x1000, {}},
};

// GoogleTest finds this function by the parameter's type and prints the case name in messages
// instead of the raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class EtsWriteOrder : public EtsTransfer, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EtsWriteOrder, SendsTheMarkedFieldsInTheControllersOrder) {
    const OrderCase& c = GetParam();
    // The model, firmware and type given here decide which fields are sent, so the case connects
    // anew before it reads or writes.
    Connect({c.name, c.model, c.firmware, c.type, 0x2800, false, false, 1});
    Ets([](EtsBus& bus) { InsertStage(bus, 0); });
    ASSERT_EQ(ReadEtsData(0), 1);
    EtsStageTable[0][0] = StageFor(0, 0);
    // Drops the commands sent so far, so that the lines gathered below belong to the write.
    controller->ClearCommandLog();

    EXPECT_EQ(WriteEtsData(0), 1);

    std::vector<std::string> keywords;
    for (const std::string& line : SentWith("!ets")) {
        std::istringstream words(line);
        std::string keyword, letter;
        words >> keyword >> letter;
        // Keeps the stage fields of axis X. Lines such as "!etssave 0 2" have the slot in second
        // place and fail the letter test, while the "!etsrq" and "!etsclear" lines can name an
        // axis and are excluded by keyword.
        if (letter == "x" && keyword.rfind("!etsrq", 0) != 0 && keyword != "!etsclear")
            keywords.push_back(keyword.substr(1));
    }
    EXPECT_EQ(keywords, c.keywords);
}

// GoogleTest allows letters, digits and underscores in these names, hence Firmware1_393 and not
// 1.393.
INSTANTIATE_TEST_SUITE_P(FirmwareAndType, EtsWriteOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EtsTransfer, AnAxisWithoutAssignmentsGetsOnlyTheZeroWords) {
    Ets([](EtsBus& bus) { InsertStage(bus, 1); });
    ASSERT_EQ(ReadEtsData(1), 1);
    // An erased stage has nothing to apply, so the write sends zero assignment words for the axis
    // and none of its fields.
    EXPECT_EQ(EtsStageTable[1][2].Apply, 0u);
    controller->ClearCommandLog();
    ASSERT_EQ(WriteEtsData(1), 1);
    std::vector<std::string> axisZ;
    for (const std::string& line : SentWith("!ets"))
        if (line.find(" z 1") != std::string::npos && line.rfind("!etsclear", 0) != 0) axisZ.push_back(line);
    EXPECT_EQ(axisZ,
              (std::vector<std::string>{"!etsassign z 1 0000000000000000", "!etsassignext z 1 0000000000000000"}));
}

TEST_F(EtsTransfer, NoStageOnTheBus) {
    EtsStageTable[0][0].MotorSteps = 999;
    EXPECT_EQ(ReadEtsData(kAllEtsSlots), 0);
    // Even a read that finds no stage and returns 0 puts the records back to their defaults: 999
    // becomes 200.
    EXPECT_EQ(EtsStageTable[0][0].MotorSteps, 200u);
    // Forgets the texts of the read, so that the list compared below holds those of the write
    // alone. The window is shown and hidden even with nothing to save.
    busy.clear();
    EXPECT_EQ(WriteEtsData(kAllEtsSlots), 0);
    EXPECT_EQ(busy, (std::vector<std::string>{"Writing to ETS...", "hidden"}));
    EXPECT_TRUE(SentWith("!etssave").empty());
}

TEST_F(EtsTransfer, ANamedAbsentSlotIsNotSaved) {
    Ets([](EtsBus& bus) { InsertStage(bus, 0); });
    // Slot 3 is empty, and the write must not turn to the occupied slot 0 instead.
    EXPECT_EQ(WriteEtsData(3), 0);
    EXPECT_TRUE(SentWith("!etssave").empty());
    EXPECT_EQ(SaveEtsData(3, kEtsSaveStage), 0);
    EXPECT_EQ(SaveEtsData(0, kEtsSaveStage), 1);
}

TEST_F(EtsTransfer, ASaveOrEraseFailsOnAnyErrorNumber) {
    Ets([](EtsBus& bus) { InsertStage(bus, 0); });
    ASSERT_EQ(ReadEtsData(0), 1);
    for (int code : {71, 72, 73}) {
        // While a code is set, the controller answers the command with that error. All three
        // numbers must make both operations fail.
        controller->RejectCommand("!etssave", code);
        controller->RejectCommand("!etsclear", code);
        EXPECT_EQ(SaveEtsData(0, kEtsSaveStage), 0) << code;
        EXPECT_EQ(ClearEtsData(0, 'x', kEtsOptionData), 0) << code;
    }
    // Code 0 lifts the rejection. The same calls then succeed, which shows that the codes caused
    // the failures.
    controller->RejectCommand("!etssave", 0);
    controller->RejectCommand("!etsclear", 0);
    EXPECT_EQ(SaveEtsData(0, kEtsSaveStage), 1);
    EXPECT_EQ(ClearEtsData(0, 'x', kEtsOptionData), 1);
    // With -1 the whole slot is cleared: the line checked next carries no axis letter, although
    // one is passed.
    EXPECT_EQ(ClearEtsData(0, 'x', -1), 1);
    EXPECT_TRUE(ReceivedLine("!etsclear 0"));
}

TEST_F(EtsTransfer, TheSaveIsConfirmedOnlyOnceTheEtsAnswersAgain) {
    Ets([](EtsBus& bus) {
        InsertStage(bus, 0);
        // The time is in microseconds. 1.2 s outlasts four waits of 250 ms (1.0 s) and ends within
        // the fifth (1.25 s), so the sixth poll is answered.
        bus.SetBusyTime(1'200'000);  // the "?err" poll goes unanswered meanwhile
    });
    ASSERT_EQ(ReadEtsData(0), 1);
    controller->ClearCommandLog();
    EXPECT_EQ(SaveEtsData(0, kEtsSaveStage), 1);
    EXPECT_EQ(std::ranges::count(Received(), std::string("?err")), 6);  // 5 × 250 ms without an answer
    // 21 polls of 250 ms make 5.25 s, so a busy time of 10 s outlasts them and the save has to
    // report failure.
    Ets([](EtsBus& bus) { bus.SetBusyTime(10'000'000); });
    EXPECT_EQ(SaveEtsData(0, kEtsSaveStage), 0);  // 21 polls of 250 ms end first
}

TEST_F(EtsTransfer, RejectedSettingsAreListedAndCountedInTheCaption) {
    Ets([](EtsBus& bus) { InsertStage(bus, 0); });
    ASSERT_EQ(ReadEtsData(0), 1);
    // Axis Y is the one axis with fields to apply, so the pitch is sent and rejected once.
    // Together with the serial number that makes the two errors in the caption.
    EtsStageTable[0][1] = StageFor(0, 1);
    std::strcpy(EtsSettings.SlotInfo[0].StageSN, "1234567");  // one digit short
    controller->RejectCommand("!etspitch", 5);

    // The result is 0 as soon as a setting was rejected, even though the rest of the data is still
    // written.
    EXPECT_EQ(WriteEtsData(0), 0);

    std::string caption;
    const std::vector<std::string> lines = ShownProtocol("Program ETS", &caption);

    EXPECT_EQ(caption, "Program ETS: 2 errors");
    ASSERT_EQ(lines.size(), 2u);
    // The lines follow the order of writing, the serial number before the axis data. The test
    // compares the start of each line and leaves the rest open.
    EXPECT_EQ(lines[0].rfind("Stage SN must have 8 or 9 digits: Error 5", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Pitch: Error 5", 0), 0u) << lines[1];
    // The rejected settings did not stop the write: the assignment words went out.
    EXPECT_TRUE(ReceivedLine("!etsassign y 0 1111111111111110"));
}

TEST_F(EtsTransfer, EncoderPeriodsAreAskedAgainWithMoreDecimalsWhenSmall) {
    Ets([](EtsBus& bus) {
        InsertStage(bus, 0);
        // The four axes cover the cases: 0.000005 is asked again with 16 decimals and 0.005 with
        // 13, while 0.5 and 0 are settled by the first question with 12.
        bus.Store(0, "etsencperiod", 0, "0.000005");
        bus.Store(0, "etsencperiod", 1, "0.005");
        bus.Store(0, "etsencperiod", 2, "0.5");
        bus.Store(0, "etsencperiod", 3, "0");
    });
    ASSERT_EQ(ReadEtsData(0), 1);
    const std::vector<std::string> asked = SentWith("?etsencperiod");
    EXPECT_EQ(asked,
              (std::vector<std::string>{"?etsencperiod x 0 12", "?etsencperiod x 0 16", "?etsencperiod y 0 12",
                                        "?etsencperiod y 0 13", "?etsencperiod z 0 12", "?etsencperiod a 0 12"}));
    EXPECT_DOUBLE_EQ(EtsStageTable[0][0].EncPeriod, 0.000005);
    EXPECT_DOUBLE_EQ(EtsStageTable[0][1].EncPeriod, 0.005);

    EtsStageTable[0][3] = StageFor(0, 3);
    // A period of 0 is still sent when its field is assigned, and it goes out with 16 decimals.
    EtsStageTable[0][3].EncPeriod = 0;
    ASSERT_EQ(WriteEtsData(0), 1);
    EXPECT_TRUE(ReceivedLine("!etsencperiod a 0 0.0000000000000000"));
}

struct SerialCase {
    const char* name;
    const char* reply;
    const char* stored;  // "--------" when the reply is refused
    int result;
};

void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }

class EtsSerialNumber : public EtsTransfer, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(EtsSerialNumber, IsTakenFromEightCharactersOnAndCutToNine) {
    Ets([](EtsBus& bus) { InsertStage(bus, 0); });
    // Replaces the reply to this one question, so the length of the serial number is what differs
    // between the cases.
    controller->OverrideReply("?stagesn 0", GetParam().reply);
    // A serial number that is too short fails the whole read, while one that is too long is cut to
    // nine characters and counts as good.
    EXPECT_EQ(ReadEtsData(0), GetParam().result);
    EXPECT_STREQ(EtsSettings.SlotInfo[0].StageSN, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Replies, EtsSerialNumber,
                         ::testing::Values(SerialCase{"SevenCharacters", "1234567", "--------", 0},
                                           SerialCase{"EightCharacters", "12345678", "12345678", 1},
                                           SerialCase{"TwelveCharacters", "123456789012", "123456789", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Replies the transfer must refuse: each leaves its field and fails the read.
TEST_F(EtsTransfer, BadRepliesFailTheReadAndChangeNothingElse) {
    Ets([](EtsBus& bus) { PutSlot(bus, 0, "12345678"); });
    // Each reply is wrong in its own way: a fraction for a whole number, two values for one, three
    // values for four axes, and a bit word with something after it.
    controller->OverrideReply("?etsfirmware 0", "2.1");
    controller->OverrideReply("?etsrqaxismode x 0", "2 3");
    controller->OverrideReply("?etsmotortable 0", "1 2 3");
    controller->OverrideReply("?etsassign y 0", "1111000011110000 7");
    EtsSettings.SlotInfo[0].EtsOpt[0] = 0;
    // Marks option data as stored for axis X, the data to which the bad "?etsrqaxismode" reply
    // belongs.
    Ets([](EtsBus& bus) { bus.SetFlag(0, "etsopt", 0, true); });

    EXPECT_EQ(ReadEtsData(0), 0);

    EXPECT_EQ(EtsSettings.SlotInfo[0].EtsFirmware, 0);
    EXPECT_EQ(EtsOptionTable[0][0].AxisMode, 3);           // the default stays
    EXPECT_EQ(EtsStageTable[0][0].MotorTable, 0);          // likewise
    EXPECT_EQ(EtsStageTable[0][1].AssignBits, 0x3B0000u);  // the low half stays at its default
    // Axis Z had no bad reply of its own, so its record must be complete apart from the motor
    // table.
    EtsStageData z = StageFor(0, 2);
    z.MotorTable = 0;  // asked for all four axes at once
    EXPECT_EQ(EtsStageTable[0][2], z);
}

TEST_F(EtsTransfer, AShortPresenceReplyFindsNoStage) {
    Ets([](EtsBus& bus) { InsertStage(bus, 0); });
    // The reply has three digits for four slots. It is refused as a whole, so the slots it does
    // name are not taken as present either.
    controller->OverrideReply("?etspresent", "101");
    EXPECT_EQ(ReadEtsData(kAllEtsSlots), 0);
    EXPECT_EQ(ControllerState.EtsPresentMask, 0);
}

struct GateCase {
    const char* name;
    const char* model;
    double firmware;
    int type;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

// Each case is a controller for which the ETS operations are closed, because of its firmware or
// its type.
class EtsGateClosed : public EtsTransfer, public ::testing::WithParamInterface<GateCase> {};

TEST_P(EtsGateClosed, NoOperationTalksToTheController) {
    const GateCase& c = GetParam();
    Connect({c.name, c.model, c.firmware, c.type, 0x2800, false, false, 1});
    Ets([](EtsBus& bus) { InsertStage(bus, 0); });
    // Slot 0 marked present by hand: no connection leaves it so with the gate closed
    // (its scan clears the mask), and the gate alone must keep the operations quiet.
    ControllerState.EtsPresentMask = 1;
    // With the gate closed, reading and clearing report 1 as if done, while writing and scanning
    // report 0. Callers cannot take a 1 as proof that data was exchanged.
    EXPECT_EQ(ReadEtsData(kAllEtsSlots), 1);
    EXPECT_EQ(ClearEtsData(0, 'x', -1), 1);
    EXPECT_EQ(WriteEtsData(kAllEtsSlots), 0);
    EXPECT_EQ(WriteEtsUserData(kAllEtsSlots), 0);
    // Set again right before the scan, so that the 0 checked afterwards is the scan's doing.
    ControllerState.EtsPresentMask = 1;
    EXPECT_EQ(ScanEtsBus(1, 1), 0);
    EXPECT_EQ(ControllerState.EtsPresentMask, 0);
    EXPECT_TRUE(Received().empty());
}

INSTANTIATE_TEST_SUITE_P(TypeAndFirmware, EtsGateClosed,
                         // An old controller counts as firmware 1.0 whatever it runs.
                         ::testing::Values(GateCase{"ShortIdentification", "", 1.0, 1},
                                           GateCase{"OldFirmware", "FENLO-PCIE", 1.346, 0x100},
                                           GateCase{"OstrelBefore1_508", "FENLO-I", 1.5, 0x10000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EtsTransfer, TheScanGathersTheLateReplyAndRebuildsThePageTree) {
    Ets([](EtsBus& bus) {
        InsertStage(bus, 1);
        InsertStage(bus, 3);
    });
    EXPECT_EQ(ScanEtsBus(0, 0), 1);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(ReceivedLine("?etsscan"));
    // The scan has a question of its own and does not use the presence query.
    EXPECT_FALSE(ReceivedLine("?etspresent"));

    EXPECT_EQ(ScanEtsBus(1, 0), 1);
    // Slots 1 and 3 give 2 + 8, which is 0b1010.
    EXPECT_EQ(ControllerState.EtsPresentMask, 0b1010);
    EXPECT_EQ(rebuilt, 2);

    controller->RejectCommand("?etsscan", 4);  // the bus stays silent
    EXPECT_EQ(ScanEtsBus(1, 0), 0);
    // A failed scan leaves the page tree as it was, so the count stays at 2, but the busy window
    // must be hidden all the same.
    EXPECT_EQ(rebuilt, 2);
    EXPECT_EQ(busy.back(), "hidden");
}

TEST_F(EtsTransfer, UserDataIsSavedWithItsMaskInEveryPresentSlot) {
    Ets([](EtsBus& bus) {
        InsertStage(bus, 0);
        InsertStage(bus, 3);
    });
    EXPECT_EQ(WriteEtsUserData(kAllEtsSlots), 1);
    EXPECT_EQ(SentWith("!etssave"), (std::vector<std::string>{"!etssave 0 4", "!etssave 3 4"}));
    ASSERT_EQ(ReadEtsData(3), 1);
    // The 4 in the save command is bit 2, and index 2 is the entry that reads back as set.
    EXPECT_EQ(EtsSettings.SlotInfo[3].EtsParam[2], 1);

    // When the save is refused the write returns 0 and shows a protocol under its own title, with
    // one line that names the user data.
    controller->RejectCommand("!etssave", 72);
    EXPECT_EQ(WriteEtsUserData(0), 0);
    EXPECT_EQ(ShownProtocol("Write User Data to ETS"),
              (std::vector<std::string>{"Error while saving User Data to ETS"}));
}

}  // namespace
}  // namespace transfer_test
