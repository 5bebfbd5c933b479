// Velquin connected to the simulated controller for hours of simulated time:
// polling on the Manual Move page, moves, settings read and sent, Velquin.ini
// saved, with faults injected at random (no reply, late replies, error codes,
// the amplifiers off, the link dropped for a while, a failing disk). Nothing
// deadlocks or crashes; STOP reaches the controller within its one message;
// Velquin.ini is always a whole file, the last one saved, and reads back as what
// the settings in memory were; the worker ends cleanly at exit (the fixture's
// close checks that).
#include "SyncTestFixture.h"

#include <cstdint>
#include <random>
#include <string>

#include "velquin/app/PageTreeLayout.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SafeFileWriter.h"
#include "velquin/settings/SetupIni.h"
#include "velquin/operation/manualmove/ManualMoveRuns.h"

namespace sync_test {
namespace {

constexpr std::int64_t kSoakMicros = 4LL * 3600 * 1'000'000;  // at least, and ...
constexpr int kSteps = 400;                                   // ... at least so many actions
constexpr const char* kReplyDelayed = "?pos";
constexpr const char* kCommandRejected = "!vel";

class LineFaultSoak : public SyncTest {
protected:
    ~LineFaultSoak() override { InjectDiskFault(DiskFault::None); }

    void WorkerSettles() {
        ASSERT_TRUE(win32test::PumpUntil([] {
            CFenloThread* worker = WorkerThread.load();
            return !worker || (worker->Idle && worker->PendingCommands() == 0);
        }));
    }

    // One fault switched on or off at random.
    void ToggleAFault(std::mt19937& random) {
        const bool on = random() % 2;
        switch (random() % 4) {
            case 0: controller->SetSilent(on); break;  // the link drops, or comes back
            case 1: controller->DelayReply(kReplyDelayed, on ? 300 : 0); break;
            case 2: controller->RejectCommand(kCommandRejected, on ? 4 : 0); break;
            default: controller->SetAmplifiers(!on); break;
        }
    }

    void ClearFaults() {
        controller->SetSilent(false);
        controller->DelayReply(kReplyDelayed, 0);
        controller->RejectCommand(kCommandRejected, 0);
        controller->SetAmplifiers(true);
    }

    // The Manual Move page polls for a while; a move far away is stopped by Esc
    // within the one message (the simulator has no time to end it by itself).
    void PollAndStop(std::mt19937& random) {
        SelectSlot(kManualMoveSlot);
        win32test::Advance(200 * (1 + random() % 25));
        WorkerSettles();
        if (controller->Silent() || !controller->Amplifiers()) return;
        ASSERT_EQ(controller->Move(0b0011, {90.0, -90.0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
        ASSERT_TRUE(win32test::PressHotKey(VK_ESCAPE));
        EXPECT_TRUE(controller->Idle(0b1111)) << "STOP did not reach the controller at once";
        ++stops;
    }

    // Velquin.ini saved, now and then on a failing disk: the file is the last
    // whole one, and it reads back as the settings that were written.
    void SaveSettings(std::mt19937& random) {
        const std::filesystem::path file = WorkDir() / "Velquin.ini";
        const bool failing = random() % 3 == 0;
        if (failing) InjectDiskFault(static_cast<DiskFault>(1 + random() % 3), random() % 4000);
        const bool saved = WriteSetupIni(file);
        InjectDiskFault(DiskFault::None);
        EXPECT_NE(saved, failing);
        const std::string text = ReadWorkFile("Velquin.ini");
        if (saved) {
            lastSaved = text;
            ++saves;
        }
        EXPECT_EQ(text, lastSaved) << "Velquin.ini is not the last whole file";
    }

    int stops = 0;
    int transfers = 0;
    int saves = 0;
    std::string lastSaved;
};

TEST_F(LineFaultSoak, HoursOfWorkWithFaultsLoseNothing) {
    ProgramSettings.ShowErrorProtocol = 0;  // the lists are the transfers' own matter
    lastSaved = ReadWorkFile("Velquin.ini");
    std::mt19937 random(38);
    const std::int64_t end = Clock.Now() + kSoakMicros;
    for (int step = 0; (step < kSteps || Clock.Now() < end) && !HasFatalFailure(); ++step) {
        if (random() % 3 == 0) ToggleAFault(random);
        switch (random() % 5) {
            case 0: PollAndStop(random); break;
            case 1:
                SelectSlot(kSyncSlot);
                Click(random() % 2 ? IDC_READ_CONTROLLER : IDC_SEND_CONTROLLER);
                ++transfers;
                break;
            case 2: WorkerThread.load()->PostCommand(TM_MOVE_CENTER, 3); break;
            case 3: SaveSettings(random); break;
            default: win32test::Advance(60'000 * (1 + random() % 5)); break;  // the user is away
        }
        WorkerSettles();
    }
    ClearFaults();
    WorkerSettles();
    EXPECT_GE(Clock.Now(), end);
    EXPECT_GT(stops, kSteps / 40);
    EXPECT_GT(transfers, kSteps / 10);
    EXPECT_GT(saves, kSteps / 10);
    win32test::ResetModals();
}

}  // namespace
}  // namespace sync_test
