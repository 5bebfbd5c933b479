/*
 * Sends controller commands and counts rejected settings in errors. The senders pass through
 * Check, which asks the library for its last error once per setting; SendUnchecked skips that
 * query, so its caller has to make it. CheckEncoder chooses between the full check, a silent clear
 * and no query at all.
 */
#include "velquin/settings/SendPass.h"

#include "velquin/settings/ErrorProtocol.h"
#include "velquin/settings/SendValueCommand.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/UnitConversion.h"

bool SendPass::Check(const std::string& name) {
    if (CheckControllerError(list, name.c_str()) == 0) return false;
    ++errors;
    return true;
}

bool SendPass::Check(int result, const std::string& name) {
    // Asking the library first keeps one failure from counting twice: with a failed result and a
    // kept error, errors rises by 1, and the result itself is listed only when the library kept
    // none.
    if (Check(name)) return true;
    if (result == 0) return false;
    AddControllerError(list, result, 0, name.c_str());
    ++errors;
    return true;
}

void SendPass::Clear() { CheckControllerError(nullptr, ""); }

void SendPass::CheckEncoder(int result, const std::string& name, EncoderCheck withoutEncoder) {
    if (encoders)
        Check(result, name);
    else
        CheckEncoder(name, withoutEncoder);
}

void SendPass::CheckEncoder(const std::string& name, EncoderCheck withoutEncoder) {
    if (encoders)
        Check(name);
    else if (withoutEncoder == EncoderCheck::Silent)
        Clear();
}

void SendPass::Send(const std::string& command, const std::string& name, int timeoutMs) {
    SendUnchecked(command, timeoutMs);
    Check(name);
}

void SendPass::SendUnchecked(const std::string& command, int timeoutMs) {
    static_cast<void>(SendCommand(command, timeoutMs));  // its caller checks the controller's error instead
}

void SendPass::SendValue(double value, const std::string& command, int decimals, const std::string& name,
                         bool encoder) {
    if (SendValueCommand(value, command.c_str(), decimals) != 0) {
        // Counted whatever the encoder; the check lists the library's error once.
        if (!Check(name)) ++errors;
        return;
    }
    if (encoder)
        CheckEncoder(name, EncoderCheck::Skipped);
    else
        Check(name);
}

double SendPass::Velocity(int axis, double v) const {
    return VelocityToController(v, unit[axis], gear[axis], pitch[axis]);
}

double SendPass::Acceleration(int axis, double v) const {
    return AccelToController(v, unit[axis], gear[axis], pitch[axis]);
}

double SendPass::SecondaryVelocity(int axis, double v) const { return SecVelToController(v, unit[axis]); }
