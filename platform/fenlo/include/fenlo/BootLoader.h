#pragma once
// The controller's firmware boot loader: greets an ESC with its banner, answers
// 0x01 with "send", takes Intel HEX records one per CR ("ok" each, "done" for the
// end record) and restarts the controller on "R" (or by itself, "done booting").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fenlo/ControllerConfig.h"

namespace fenlo::sim {

class BootLoader {
public:
    BootLoader(ModelFamily family, BootBanner banner, bool auto_restart);

    struct Output {
        std::vector<std::string> replies;
        bool restart = false;  // the new firmware starts now
    };
    Output Receive(std::string_view bytes);

    bool Complete() const { return state_ == State::Done; }
    // Every record received, each ended by CR, in order.
    const std::string& Image() const { return image_; }
    // The number after "ersion " in the image's data bytes, when there is one.
    std::optional<double> ImageVersion() const;

private:
    enum class State { Waiting, Receiving, Done };

    void Byte(char c, Output& out);
    std::string Record(std::string_view record);  // the reply to one record

    ModelFamily family_;
    BootBanner banner_;
    bool auto_restart_;
    State state_ = State::Waiting;
    std::string record_;  // the record being received
    std::string image_;
    std::string data_;  // the data bytes of all data records
};

}  // namespace fenlo::sim
