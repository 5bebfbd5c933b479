#pragma once
// The controller's firmware boot loader: greets an ESC with its banner, answers
// 0x01 with "send" (and erases the application's memory), takes Intel HEX
// records one per CR ("ok" each, after a programming time; "done" for the end
// record) and restarts the controller on "R" when no download runs, or by
// itself after the end record ("done booting"). While it receives, every line
// is a record: any other line, and any address past the model's application
// memory, gets an error reply. An erased application that no end record
// completed is gone: the controller can only start its boot loader again.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fenlo/ControllerConfig.h"

namespace fenlo::sim {

// The bytes that reach the loader even from a running controller: ESC for the
// banner, 0x01 to start a download.
inline constexpr char kEsc = 0x1b;
inline constexpr char kStart = 0x01;

// What the loader programmed: a byte per address (the extended address records
// set the base of the data records' addresses).
using FirmwareMemory = std::map<std::uint32_t, std::uint8_t>;

// The bytes of application memory a model's loader programs, from address 0.
std::uint32_t ApplicationBytes(ModelFamily family);

// Faults a test sets on a controller's firmware update. Records count from 1.
struct BootLoaderFaults {
    bool no_send = false;            // 0x01 is not answered
    int silent_from_record = 0;      // from this record on nothing answers (0: never)
    int error_at_record = 0;         // this record is answered with an error (0: none)
    bool ok_for_end_record = false;  // the end record is answered "ok", and nothing ends
    std::int64_t boot_time_us = 0;   // after the restart the firmware is silent this long
};

class BootLoader {
public:
    // How long the loader takes to program a record before it answers.
    static constexpr std::int64_t kRecordProgramUs = 3000;

    // application: what the application's memory holds as the loader starts.
    BootLoader(ModelFamily family, BootBanner banner, bool auto_restart, const BootLoaderFaults& faults,
               FirmwareMemory application);

    struct Output {
        std::vector<std::string> replies;
        std::int64_t delay_us = 0;  // the replies are on the line this much later
        bool restart = false;       // the new firmware starts now
    };
    Output Receive(std::string_view bytes);
    void SetFaults(const BootLoaderFaults& faults) { faults_ = faults; }

    [[nodiscard]] bool Complete() const { return state_ == State::Done; }
    // 0x01 came: the application's memory was erased for this download.
    [[nodiscard]] bool Erased() const { return erased_; }
    // Every record received, each ended by CR, in order.
    [[nodiscard]] const std::string& Image() const { return image_; }
    // The application's memory: as the loader found it until 0x01 erases it.
    [[nodiscard]] const FirmwareMemory& Memory() const { return memory_; }
    // The number after "ersion " in the programmed bytes, in address order, when there is one.
    [[nodiscard]] std::optional<double> ImageVersion() const;

private:
    enum class State { Waiting, Receiving, Done };

    void Byte(char c, Output& out);
    void Line(Output& out);
    std::string Record(std::string_view record);  // programs it; the reply

    ModelFamily family_;
    BootBanner banner_;
    bool auto_restart_;
    BootLoaderFaults faults_;
    State state_ = State::Waiting;
    int records_ = 0;   // records received since "send"
    std::string line_;  // the line being received
    std::string image_;
    std::uint32_t base_ = 0;  // of the data records' addresses
    FirmwareMemory memory_;
    bool erased_ = false;
};

}  // namespace fenlo::sim
