// The worker's read of the controller information that the Info page's polls ask
// for: part 0 the identification, part 1 the diagnosis values. The texts go straight
// into the page's fields; a failed exchange shows "-" in all of them and ends the
// read, and the next poll tries again.
#include "velquin/setup/info/InfoRead.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/WindowRoles.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/setup/info/InfoPageIds.h"
#include "velquin/setup/shared/HdiType.h"
#include "velquin/setup/shared/InfoFields.h"
#include "velquin/texts/TextTables.h"

#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr int kReplyLength = 128;
constexpr int kTimeoutMs = 250;
constexpr int kIoVoltageTimeoutMs = 200;

// These repeat the value ids of kInfoPageLines, so a number changed there must be changed here
// too.
constexpr int kSerialField = 1010;
constexpr int kHardwareCodeField = 1004;
constexpr int kEncoderField = 1012;
constexpr int kTypeField = 1005;
constexpr int kVersionField = 1003;
constexpr int kAmplifiersField = 1006;
constexpr int kAmplifierVoltageField = 1008;
constexpr int kMotorVoltageField = 1007;
constexpr int kDigitalVoltageField = 1009;
constexpr int kTemperatureField = 1013;
constexpr int kIoVoltageField = 1015;
constexpr int kHdiField = 1011;

// ControllerType flags.
constexpr int kShortIdentification = 1;
constexpr int kTypeFlag100 = 0x100;
// Two separate flags, 0x10000 and 0x1000; HasAny accepts either one.
constexpr int kTypeFlags11000 = 0x11000;
constexpr int kTypeFlag10000 = 0x10000;
// Tested against the "?det" reply, not against ControllerType.
constexpr int kEtsBit = 0x80000;

constexpr double kZOnlyFirmware = 1.299;
constexpr double kVoltageQueryFirmware = 1.459;
// Compared with >, as is the lower motor limit below: a version of 1.56997 would get the newer
// motor factor but not yet the separate I/O voltage query.
constexpr double kIoVoltageFirmware = 1.569989;
constexpr double kMotorScaleFirmware = 1.569959;
constexpr double kTempQueryFirmware = 1.319;

const char* const kNotAvailable[kLanguageCount] = {"Not available", "Nicht verf\374gbar", "Non-existante"};
// The literal is split because a hex escape takes every hex digit that follows, so the C would
// otherwise become part of the character code.
constexpr const char* kDegrees =
    " \xb0"
    "C";

// Controller names by the serial number's model digit, while "?pci" answers 0.
const char* const kModelNames[] = {"Desktop, ", "Desktop Express, ", "V2/Grelk, ", "V3/Moltra/lun, ",
                                   "Mini, ",    "Dramel, ",          "Ostrel, "};

// The digit comes from a serial character minus '0' and can be negative or too large, hence both
// bounds. It matters only for answers 0 and 1: 0 with digit 4 gives "Mini, ", 0 with digit 7 gives
// "FENLO, ".
const char* ModelName(int pci, int digit) {
    if (pci == 0)
        return digit >= 0 && digit < static_cast<int>(std::size(kModelNames)) ? kModelNames[digit] : "FENLO, ";
    if (pci == 1) return digit == 1 ? "PCI Express, " : "PCI, ";
    return "Unknown Controller, ";
}

// The kind is the lowest hex digit of the "?det" value. Only the single bits 1, 2, 4 and 8 have a
// text; 0 or a combination such as 3 shows as not available.
std::string EncoderInterfaceText(int kind) {
    switch (kind) {
        case 1: return UiText(ClosedLoopTexts, kClosedLoopTextsCount, 18);
        case 2: return UiText(ClosedLoopTexts, kClosedLoopTextsCount, 19);
        case 4: return UiText(ClosedLoopTexts, kClosedLoopTextsCount, 20);
        case 8: return UiText(ClosedLoopTexts, kClosedLoopTextsCount, 22);
        default: return UiText(kNotAvailable, 1, 0);
    }
}

// The axis must be 0 to 3; the callers keep to this by scanning at most four values.
char AxisLetter(int axis) { return "XYZA"[axis]; }

bool HasAny(int flags, int mask) { return (flags & mask) != 0; }

// A field of the Info page; the text is Windows-1252.
void SetField(int id, const std::string& text) {
    // The window is looked up for every write, so a text is dropped when the page has none.
    // SetDlgItemText sends a message and waits for the thread that owns the page, so that thread
    // must not be waiting for the worker meanwhile.
    if (const HWND page = RoleWindow(WindowRole::Info)) ::SetDlgItemText(page, id, text.c_str());
}

// The leading number of a reply, nullopt when it has none.
std::optional<double> ReadNumber(const std::string& reply) {
    double value = 0;
    if (ScanReals(reply, 1, &value) != 1) return std::nullopt;
    return value;
}

std::string Volts(double value) { return Format("%.2lf V", value); }

// Checked before every step: the read stops when the thread must end or the link is gone.
bool InfoMayGoOn(const CFenloThread& thread) { return !thread.ExitRequest && ControllerState.Connected && Link.load(); }

// One read's exchanges: a failed one blanks the fields, and every later Ask of the
// read fails at once.
class InfoExchange {
public:
    explicit InfoExchange(CFenloThread& thread) : m_thread(thread) {}

    // The reply, or nullopt when the exchange failed or the read must stop.
    std::optional<std::string> Ask(const std::string& command, int timeoutMs = kTimeoutMs) {
        // A stop request gives nullopt without setting m_failed or clearing anything, so the texts
        // already shown remain; only a failed exchange blanks them.
        if (m_failed || !InfoMayGoOn(m_thread)) return std::nullopt;
        std::string reply;
        // Query returns 0 on success. The fields are cleared before nullopt goes back, so a caller
        // must return at once: a SetField after it would put a value among the "-" texts.
        if (Query(command, kReplyLength, timeoutMs, reply) != 0) {
            m_failed = true;
            ClearInfoFields(m_thread);
            return std::nullopt;
        }
        return reply;
    }

    // An analog channel's reply: "?anain c" or, from firmware 1.459, "?anain v",
    // then the channel number.
    std::optional<std::string> Channel(int channel) {
        // Channel 12, for example, is asked as "?anain v12" from 1.459 on and as "?anain c12"
        // before.
        const char kind = ControllerState.FirmwareVersion >= kVoltageQueryFirmware ? 'v' : 'c';
        return Ask(Format("?anain %c%d\r", kind, channel));
    }

private:
    CFenloThread& m_thread;
    bool m_failed = false;
};

// Part 0: serial number, hardware code, encoder interface, type and version.
void ReadIdentification(InfoExchange& ask) {
    const int type = ControllerState.ControllerType;
    const double firmware = ControllerState.FirmwareVersion;
    const std::optional<std::string> serial = ask.Ask("?readsn\r");
    if (!serial) return;
    SetField(kSerialField, *serial);
    // The fifth character of a nine-character serial number is the model digit: "123456789" gives
    // 5, which ModelName turns into "Dramel, " when "?pci" answers 0. Any other length counts as
    // digit 0.
    const int digit = type != kShortIdentification && serial->size() == 9 ? (*serial)[4] - '0' : 0;

    const std::optional<std::string> detReply = ask.Ask("?det\r");
    if (!detReply) return;
    int det = 0;
    ScanInts(*detReply, 1, &det);
    // Five hex digits printed one by one keep their leading zeros: 0x42 shows as 0x00042. The same
    // value supplies the axis count from its second-lowest digit, here 4, and the encoder kind
    // from its lowest, here 2.
    SetField(kHardwareCodeField,
             Format("DET=0x%x%x%x%x%x", det >> 16 & 0xF, det >> 12 & 0xF, det >> 8 & 0xF, det >> 4 & 0xF, det & 0xF));
    const int axes = det >> 4 & 0xF;

    std::string encoder = EncoderInterfaceText(det & 0xF);
    if (type != kShortIdentification && !HasAny(type, kTypeFlags11000)) {
        const std::optional<std::string> dac = ask.Ask("?anain c 13\r");
        if (!dac) return;
        encoder += ", [ID_DAC: " + *dac + "]";
    }
    SetField(kEncoderField, encoder);

    std::string name;
    if (type == kShortIdentification) {
        name = Format("Vexor, %d axes", axes);
    } else {
        const std::optional<std::string> pciReply = ask.Ask("?pci\r");
        if (!pciReply) return;
        // An empty reply keeps -1, which ModelName names "Unknown Controller, "; 0 would wrongly
        // select the model table.
        int pci = -1;
        if (!pciReply->empty()) ScanInts(*pciReply, 1, &pci);
        name = ModelName(pci, digit);
        bool zOnly = false;
        // The query goes only to firmware above 1.299; older controllers, and replies without a
        // number, count as not Z only.
        if (firmware > kZOnlyFirmware) {
            const std::optional<std::string> zReply = ask.Ask("?configzonly\r");
            if (!zReply) return;
            int z = 0;
            zOnly = !zReply->empty() && ScanInts(*zReply, 1, &z) == 1 && z != 0;
        }
        name += zOnly ? std::string("Z axis") : Format("%d axes", axes);
    }
    const std::optional<std::string> currents = ask.Ask("?maxcur\r");
    if (!currents) return;
    double current[4] = {};
    // The scan's count limits the loop, so only axes with a reported current are listed. Two
    // currents of 2.5 on a two-axis PCI controller give "PCI, 2 axes, [X 2.50A] [Y 2.50A]".
    const int count = ScanReals(*currents, 4, current);
    if (count >= 1) {
        name += ",";
        for (int axis = 0; axis < count; ++axis) name += Format(" [%c %.2lfA]", AxisLetter(axis), current[axis]);
    }
    if (type != kShortIdentification && (det & kEtsBit)) name += " ETS";
    // Written only when all parts of the name are known, so a failure on the way never leaves half
    // a name here.
    SetField(kTypeField, name);

    const std::optional<std::string> version = type == kShortIdentification ? ask.Ask("?ver\r") : ask.Ask("?version\r");
    if (!version) return;
    SetField(kVersionField, type == kShortIdentification ? *version + " Vexor Controller" : *version);
}

// A voltage of controllers that report theirs ready scaled: a reply without a
// number leaves the field as it was.
bool ShowScaledVoltage(InfoExchange& ask, int channel, double factor, std::initializer_list<int> fields) {
    // False means that the exchange failed or the read must stop, and ends the caller's sequence.
    // A reply without a number still returns true, so the next value is read.
    const std::optional<std::string> reply = ask.Channel(channel);
    if (!reply) return false;
    if (const std::optional<double> value = ReadNumber(*reply))
        for (int field : fields) SetField(field, Volts(*value * factor));
    return true;
}

bool ShowTemperature(InfoExchange& ask) {
    const std::optional<std::string> reply = ask.Ask("temp\r");
    if (!reply) return false;
    SetField(kTemperatureField, *reply + kDegrees);
    return true;
}

// Controllers with the 0x100 flag.
bool ReadDiagnosis100(InfoExchange& ask) {
    const double firmware = ControllerState.FirmwareVersion;
    // The digital supply is on channel 16 when Channel asks with "v" and on channel 15 when it
    // asks with "c", so both choices must use the same firmware limit.
    const int digitalChannel = firmware >= kVoltageQueryFirmware ? 16 : 15;
    // The factor is 10 / 1024, so a reading of 512 shows as 5.00 V. The two factors below are 5 /
    // 1024 times 3.1277 and 11.851, the same ratios that ReadDiagnosisRaw uses.
    if (!ShowScaledVoltage(ask, digitalChannel, 0.009765625, {kDigitalVoltageField})) return false;
    if (!ShowScaledVoltage(ask, 11, 0.01527197265625, {kAmplifierVoltageField})) return false;
    if (!ShowScaledVoltage(ask, 12, 0.0578662109375, {kMotorVoltageField})) return false;
    if (!ShowTemperature(ask)) return false;
    if (firmware > kIoVoltageFirmware && (ControllerState.Io1Card || ControllerState.MultiIoCard)) {
        const std::optional<std::string> reply = ask.Ask("?anain v 51\r", kIoVoltageTimeoutMs);
        if (!reply) return false;
        // This reply is already in volts and counts only with a decimal point: "24.1" shows as
        // 24.10 V, "24" as "-".
        const std::optional<double> value = reply->find('.') != std::string::npos ? ReadNumber(*reply) : std::nullopt;
        SetField(kIoVoltageField, value ? Volts(*value) : "-");
        return true;
    }
    // Without an I/O card or the newer firmware, the digital supply's channel is read again and
    // shown as the I/O voltage, with the same factor.
    const std::optional<std::string> reply = ask.Channel(digitalChannel);
    if (!reply) return false;
    const std::optional<double> value = ReadNumber(*reply);
    SetField(kIoVoltageField, value ? Volts(*value * 0.009765625) : "-");
    return true;
}

// Controllers with a flag of 0x11000.
bool ReadDiagnosis11000(InfoExchange& ask) {
    const int type = ControllerState.ControllerType;
    if (!ShowScaledVoltage(ask, 13, 0.0048828125, {kDigitalVoltageField})) return false;
    // A reading of 1000 shows as 35.45 V with the first factor and as 57.87 V with the second.
    const double motorFactor = (type & kTypeFlag10000) && ControllerState.FirmwareVersion > kMotorScaleFirmware
                                   ? 0.03544921875
                                   : 0.0578662109375;
    // One reading fills both fields; on these controllers the amplifier voltage has no query of
    // its own.
    if (!ShowScaledVoltage(ask, 12, motorFactor, {kMotorVoltageField, kAmplifierVoltageField})) return false;
    if (!ShowTemperature(ask)) return false;
    const std::optional<std::string> reply = ask.Channel(10);
    if (!reply) return false;
    const std::optional<double> value = ReadNumber(*reply);
    SetField(kIoVoltageField, value ? Volts(*value * 0.009765625) : "-");
    return true;
}

// Older controllers report raw converter values against a reference channel; an
// empty reply reads as 0.
bool ReadDiagnosisRaw(InfoExchange& ask) {
    const auto integer = [&](int channel) -> std::optional<int> {
        const std::optional<std::string> reply = ask.Channel(channel);
        if (!reply) return std::nullopt;
        int value = 0;
        ScanInts(*reply, 1, &value);
        return value;
    };
    const auto real = [&](int channel) -> std::optional<double> {
        const std::optional<std::string> reply = ask.Channel(channel);
        if (!reply) return std::nullopt;
        return ReadNumber(*reply).value_or(0.0);
    };
    const std::optional<int> reference = integer(15);
    if (!reference) return false;
    // A reference of 0 becomes 1, since d divides here and in the temperature below.
    const int d = *reference == 0 ? 1 : *reference;
    // Volts per converter step, from a reference of 2.5 V. With d = 512 the full range of 1024
    // steps is 5.00 V, and a reading of 800 gives 12.22 V for the amplifier and 46.29 V for the
    // motor.
    const double k = 2.5 / d;
    SetField(kDigitalVoltageField, Volts(k * 1024));
    SetField(kIoVoltageField, Volts(k * 1024));
    const std::optional<double> amplifier = real(11);
    if (!amplifier) return false;
    SetField(kAmplifierVoltageField, Volts(*amplifier * k * 3.1277));
    const std::optional<double> motor = real(12);
    if (!motor) return false;
    SetField(kMotorVoltageField, Volts(*motor * k * 11.851));
    if (ControllerState.FirmwareVersion > kTempQueryFirmware) return ShowTemperature(ask);
    const std::optional<int> t = integer(14);
    if (!t) return false;
    // Integer arithmetic, so the multiplication must come first: 51 * 250 / 512 gives 24, while 51
    // / 512 would already be 0.
    SetField(kTemperatureField, Format("%d", *t * 250 / d) + kDegrees);
    return true;
}

// Part 1: amplifiers, voltages, temperature and the hand-input device.
bool ReadDiagnosis(InfoExchange& ask) {
    const std::optional<std::string> pa = ask.Ask("?pa\r");
    if (!pa) return false;
    std::string amplifiers = !pa->empty() && (*pa)[0] == '1' ? "ON" : "OFF";
    const std::optional<std::string> axisReply = ask.Ask("?axis\r");
    if (!axisReply) return false;
    // Values other than 1, 0 and -1 add no text for their axis. A reply of "1 0 -1" with the
    // amplifiers on gives "ON, [X Ena] [Y Dis] [Z Off]".
    int state[4] = {};
    const int count = ScanInts(*axisReply, 4, state);
    if (count >= 1) amplifiers += ",";
    for (int axis = 0; axis < count; ++axis) {
        if (state[axis] == 1) amplifiers += Format(" [%c Ena]", AxisLetter(axis));
        if (state[axis] == 0) amplifiers += Format(" [%c Dis]", AxisLetter(axis));
        if (state[axis] == -1) amplifiers += Format(" [%c Off]", AxisLetter(axis));
    }
    SetField(kAmplifiersField, amplifiers);

    const int type = ControllerState.ControllerType;
    // The order decides when flags are combined: a type of 0x1100 is read as a 0x100 controller.
    if (HasAny(type, kTypeFlag100)) return ReadDiagnosis100(ask);
    if (HasAny(type, kTypeFlags11000)) return ReadDiagnosis11000(ask);
    return ReadDiagnosisRaw(ask);
}

void ReadControllerInfo(CFenloThread& worker, int part) {
    if (!InfoMayGoOn(worker)) return;
    InfoExchange ask(worker);
    if (part == 0) return ReadIdentification(ask);
    // Type 1 has no diagnosis; its fields keep what they show.
    if (ControllerState.ControllerType == kShortIdentification) return;
    if (!ReadDiagnosis(ask) || !InfoMayGoOn(worker)) return;
    const HWND page = RoleWindow(WindowRole::Info);
    // This read does not go through InfoExchange, so the stop conditions are checked again just
    // before it. Without a page window the control passed is null.
    ReadHdiType(worker, page ? ::GetDlgItem(page, kHdiField) : nullptr);
}

}  // namespace

void ReadInfo(CFenloThread& worker, WPARAM part, LPARAM) {
    ReadControllerInfo(worker, static_cast<int>(part));
    // Runs after every read, including one that stopped early or never started.
    worker.PollStatus(0, 0);
}
