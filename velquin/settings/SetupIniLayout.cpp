// The sections and keys of "Velquin.ini", in the order in which they are written.

#include "velquin/controller/ControllerState.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/IniEntries.h"
#include "velquin/settings/IniValueWriter.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SetupIni.h"
#include "velquin/settings/SetupIniHooks.h"
#include "velquin/settings/TriggerSettings.h"

#include <array>

namespace {

constexpr char kWrittenFileVersion[] = "1.62";
// The codes run from 0 to 4, so the range check of TriggerAxis uses this count minus one as its
// upper bound.
constexpr int kTriggerAxisCodes = 5;  // blank, x, y, z, a

// Control characters are left out of texts read from the file; the characters
// 0x80..0xFF (accented letters in Windows-1252) are kept.
bool IsControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20; }

// A command list on one line: line feed as ';', carriage return as ':'; a ':' or
// ';' typed inside a command cannot be stored and is left out.
std::string EncodeCommandList(std::string_view commands) {
    // A raw line feed or carriage return would end the INI line in the middle of the value. Two
    // commands "a", CR, LF, "b" are stored as "a:;b", and DecodeCommandList turns that back into
    // the same four characters.
    std::string text;
    for (const char c : commands) {
        if (c == '\n')
            text += ';';
        else if (c == '\r')
            text += ':';
        else if (c != ':' && c != ';')
            text += c;
    }
    return text;
}

// The reverse of EncodeCommandList. The cut to 63 characters comes first and counts the characters
// as stored: of a text of 70 the last 7 are lost, and a control character dropped from the first
// 63 is not made up for by a later one. The line feeds and carriage returns made here come from
// ';' and ':' alone, since raw ones count as control characters.
std::string DecodeCommandList(std::string_view text) {
    std::string commands;
    for (const char c : text.substr(0, 63)) {
        if (c == ';')
            commands += '\n';
        else if (c == ':')
            commands += '\r';
        else if (!IsControlCharacter(c))
            commands += c;
    }
    return commands;
}

std::string WithoutControlCharacters(std::string_view text) {
    std::string result;
    for (const char c : text)
        if (!IsControlCharacter(c)) result += c;
    return result;
}

// Characters left out can uncover blanks at the front, which a file cannot keep (the
// reader removes them before every value): removed here too, so that the text read
// back from a saved file is the text saved.
std::string WithoutLeadingBlanks(std::string text) {
    // For a text of blanks only, or an empty one, the search gives npos and the erase then empties
    // the whole text; for "  ab" it gives 2 and leaves "ab".
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// The file's port is taken unless the program is connected on another port and
// the user keeps that one.
void ApplyComName(std::string_view value) {
    // A file that names the port already in use raises no question. The hook is called in the
    // middle of the read, which waits for the answer. Keeping the port skips this one key only:
    // the baud rate and the other keys of [Connect] are still taken from the file.
    if (ControllerState.Connected && value != std::string_view(ProgramSettings.ComName)) {
        const SetupIniHooks& hooks = GetSetupIniHooks();
        const bool keep = hooks.keepConnectedPort ? hooks.keepConnectedPort() : true;
        if (keep) return;
    }
    SetText(ProgramSettings.ComName, value);
}

// A field's entry by its type: integers, reals, and names (an empty value keeps
// the name).
IniEntry EntryOf(std::string key, int& field) { return IntegerEntry(std::move(key), field); }
IniEntry EntryOf(std::string key, double& field) { return RealEntry(std::move(key), field); }
// Takes the array by reference so that its length N stays part of the type; passed as a plain
// pointer, the length would be lost before NonEmptyTextEntry sees the field.
template <std::size_t N>
IniEntry EntryOf(std::string key, char (&field)[N]) {
    return NonEmptyTextEntry(std::move(key), field);
}

// One entry per element of fields, keyed by axis letter: "<prefix>X", "<prefix>Y" ...
template <typename T, std::size_t N>
void AddPerAxis(std::vector<IniEntry>& entries, const char* prefix, T (&fields)[N]) {
    // The length of the array decides how many keys there are, and the element type picks the
    // EntryOf overload. A longer array in a record therefore adds keys to the file without any
    // change here.
    for (std::size_t i = 0; i < N; ++i) entries.push_back(EntryOf(AxisKey(prefix, static_cast<int>(i)), fields[i]));
}

// One entry per element of fields, numbered from first: "<prefix>1", "<prefix>2" ...
template <typename T, std::size_t N>
void AddNumbered(std::vector<IniEntry>& entries, const char* prefix, T (&fields)[N], int first) {
    // The number in the key is the index plus first: with first = 1, element 0 of CalibStep is
    // "CalibStep1"; with first = 0, element 0 of In is "In0". Changing first would make existing
    // files load into the neighbouring elements.
    for (std::size_t i = 0; i < N; ++i)
        entries.push_back(EntryOf(NumberedKey(prefix, first + static_cast<int>(i)), fields[i]));
}

// FileVersion is the one key here whose two directions differ: reading stores the file's version
// in the record, where ApplyFixUps looks at it, while writing puts out the constant and not the
// record's value.
IniSection CommonSection() {
    // The entries live in a layout kept until the program ends, so they have to refer to the
    // global record. Bound to a local copy, they would refer to a dead object once this function
    // returns.
    ProgramSettingsRecord& p = ProgramSettings;
    return {.name = "[Common]",
            .program = true,
            .entries = {{"FileVersion", [] { return std::string(kWrittenFileVersion); },
                         [&](std::string_view value) { p.FileVersion = ParseNumber(value); }},
                        IntegerEntry("Language", p.Language),
                        IntegerEntry("ShowEncPos", p.ShowEncPos),
                        IntegerEntry("LastDialog", p.LastDialog),
                        IntegerEntry("UseColor", p.UseColor),
                        IntegerEntry("ShowErrorProtocol", p.ShowErrorProtocol),
                        IntegerEntry("WinFlags", p.WinFlags),
                        IntegerEntry("WinShow", p.WinShow),
                        IntegerEntry("WinLeft", p.WinLeft),
                        IntegerEntry("WinTop", p.WinTop),
                        IntegerEntry("WinRight", p.WinRight),
                        IntegerEntry("WinBottom", p.WinBottom)}};
}

// The onAnyKey handler only raises a flag. ReadSetupText looks at it once, after the fix-ups, so
// the Connect page is refreshed a single time per read and shows the final values, not once for
// each key.
IniSection ConnectSection() {
    ProgramSettingsRecord& p = ProgramSettings;
    return {.name = "[Connect]",
            .program = true,
            .onAnyKey = [] { ConnectSectionRead = 1; },
            .entries = {{"ComName", [&] { return std::string(p.ComName); }, ApplyComName},
                        IntegerEntry("BaudRate", p.BaudRate),
                        IntegerEntry("AutoConnect", p.AutoConnect),
                        IntegerEntry("ScanEts", p.ScanEts),
                        IntegerEntry("SendPars", p.SendPars),
                        IntegerEntry("ShowProt", p.ShowProt)}};
}

// A counted section is what lets a read succeed: ReadSetupText returns true only if sectionCount
// is above zero at the end. [Common] and [Connect] are not marked as counted, so a file with
// nothing but those two is reported as failed although its values were applied.
IniSection ManualMoveSection() {
    ManualMoveSettingsRecord& m = ManualMoveSettings;
    IniSection section{.name = "[DLG\\1]",
                       .counted = true,
                       .entries = {IntegerEntry("CurJoyKeys", m.CurJoyKeys), IntegerEntry("CurJoyType", m.CurJoyType),
                                   IntegerEntry("AnyKey", m.AnyKey)}};
    auto& e = section.entries;
    // The order of these calls is the order of the keys in the file: all CurJoySpeed keys come
    // before the first CurJoyStep key.
    AddPerAxis(e, "CurJoySpeed", m.CurJoySpeed);
    AddPerAxis(e, "CurJoyStep", m.CurJoyStep);
    AddPerAxis(e, "Ena", m.Ena);
    AddNumbered(e, "CalibStep", m.CalibStep, 1);
    AddNumbered(e, "RmStep", m.RmStep, 1);
    AddPerAxis(e, "HomePos", m.HomePos);
    AddPerAxis(e, "VCal", m.VCal);
    AddPerAxis(e, "ACal", m.ACal);
    e.push_back(IntegerEntry("UseCalVelAccel", m.UseCalVelAccel));
    return section;
}

// These keys carry the array index itself, starting at 0, unlike CalibStep and RmStep in [DLG\1],
// which start at 1.
IniSection Io1Section() {
    Io1SettingsRecord& io = Io1Settings;
    return {.name = "[DLG\\2]",
            .counted = true,
            .entries = {IntegerEntry("AnaSliderLog0", io.AnaSliderLog[0]),
                        IntegerEntry("AnaSliderLog1", io.AnaSliderLog[1]), RealEntry("AnaOutVal0", io.AnaOutVal[0]),
                        RealEntry("AnaOutVal1", io.AnaOutVal[1]), IntegerEntry("DigOutVal", io.DigOutVal),
                        IntegerEntry("EDigOutVal", io.EDigOutVal), IntegerEntry("EDigRlyVal", io.EDigRlyVal),
                        IntegerEntry("AdigOutVal", io.AdigOutVal)}};
}

IniSection TerminalSection() {
    return {.name = "[DLG\\3]",
            .counted = true,
            .entries = {IntegerEntry("ProtCommands", TerminalSettings.ProtCommands),
                        IntegerEntry("Timeout", TerminalSettings.Timeout)}};
}

IniSection MeanderSection() {
    MeanderSettingsRecord& m = MeanderSettings;
    return {.name = "[DLG\\4]",
            .counted = true,
            .entries = {IntegerEntry("Unidir", m.Unidir),
                        IntegerEntry("CountX", m.CountX),
                        IntegerEntry("CountY", m.CountY),
                        IntegerEntry("CountZ", m.CountZ),
                        RealEntry("LenX", m.LenX),
                        RealEntry("LenY", m.LenY),
                        RealEntry("LenZ", m.LenZ),
                        RealEntry("PosB", m.PosB),
                        RealEntry("Pause", m.Pause),
                        IntegerEntry("WaitForKey", m.WaitForKey),
                        IntegerEntry("AttachIO", m.AttachIO),
                        IntegerEntry("SwapXY", m.SwapXY),
                        IntegerEntry("EnaJoy", m.EnaJoy),
                        IntegerEntry("UpdateStatusPos", m.UpdateStatusPos),
                        IntegerEntry("MCmd", m.MCmd),
                        IntegerEntry("MoveBackToStartPos", m.MoveBackToStartPos),
                        IntegerEntry("EndlessLoop", m.EndlessLoop),
                        IntegerEntry("OptionInput", m.OptionInput),
                        IntegerEntry("OptionOutput", m.OptionOutput),
                        IntegerEntry("IoInPol", m.IoInPol),
                        IntegerEntry("Edge", m.Edge),
                        IntegerEntry("Keyboard", m.Keyboard),
                        IntegerEntry("HdiKey", m.HdiKey),
                        IntegerEntry("AuxIoIn", m.AuxIoIn)}};
}

// Many keys, such as Pause, WaitForKey and AttachIO, also occur in [DLG\4] but belong to another
// record there. Only the section a line stands in tells them apart. Loops and Loop are two
// separate fields, the first of them unsigned.
IniSection PositionListSection() {
    PositionListSettingsRecord& l = PositionListSettings;
    return {
        .name = "[DLG\\5]",
        .counted = true,
        .entries = {IntegerEntry("FromItem", l.FromItem), IntegerEntry("ToItem", l.ToItem),
                    IntegerEntry("ValFromItem", l.ValFromItem), IntegerEntry("ValToItem", l.ValToItem),
                    UnsignedEntry("Loops", l.Loops), IntegerEntry("Loop", l.Loop), IntegerEntry("Relative", l.Relative),
                    RealEntry("Pause", l.Pause), IntegerEntry("WaitForKey", l.WaitForKey),
                    IntegerEntry("AttachIO", l.AttachIO), IntegerEntry("OptionInput", l.OptionInput),
                    IntegerEntry("OptionOutput", l.OptionOutput), IntegerEntry("IoInPol", l.IoInPol),
                    IntegerEntry("Edge", l.Edge), IntegerEntry("Keyboard", l.Keyboard),
                    IntegerEntry("HdiKey", l.HdiKey), IntegerEntry("AuxIoIn", l.AuxIoIn)}};
}

// Shared by [DLG\Hdi] and the axis sections, so that both accept the same keys for the same
// fields: "JoySpeed1" is JoySpeed[0] in either place.
void AddJoySpeedEntries(std::vector<IniEntry>& entries) { AddNumbered(entries, "JoySpeed", HdiSettings.JoySpeed, 1); }

IniSection HdiSection() {
    HdiSettingsRecord& h = HdiSettings;
    // Not marked as counted, so finding this section alone does not make a read succeed.
    IniSection section{.name = "[DLG\\Hdi]"};
    auto& e = section.entries;
    AddJoySpeedEntries(e);
    AddNumbered(e, "ZwTravel", h.ZwTravel, 1);
    // An empty value keeps the axis: a NUL would end the "!zwaxis" command early.
    e.push_back({"ZwAxis", [&] { return h.ZwAxis ? std::string(1, h.ZwAxis) : std::string(); },
                 [&](std::string_view value) {
                     // Only the first character is taken: "xy" stores 'x'. A NUL in the record is
                     // written as an empty value, which on reading leaves whatever axis is set at
                     // that time.
                     if (!value.empty()) h.ZwAxis = value[0];
                 }});
    e.push_back(IntegerAsRealEntry("KeyMode", h.KeyMode));
    return section;
}

// All four groups are numbered from 0. They go through EntryOf, so for names an empty value in the
// file leaves the present one standing.
IniSection IoNamesSection() {
    IniSection section{.name = "[IONames]"};
    auto& e = section.entries;
    AddNumbered(e, "In", IoNames.In, 0);
    AddNumbered(e, "Out", IoNames.Out, 0);
    AddNumbered(e, "Ein", IoNames.Ein, 0);
    AddNumbered(e, "Eout", IoNames.Eout, 0);
    return section;
}

// The closing bracket in the name matters because section names are searched for anywhere in a
// key: without it, "[FKeys\1" would also be found in "[FKeys\12]". The lambdas capture k, which
// refers to an element of the global table and so stays valid after this function returns; n does
// not, and must not be captured by reference.
IniSection FunctionKeySection(int n) {
    FunctionKeySettings& k = FunctionKeyTable[n];
    IniSection section{
        .name = "[FKeys\\" + std::to_string(n) + "]",
        .entries = {
            IntegerEntry("FKeyType", k.FKeyType),
            IntegerEntry("ShowFKeyName", k.ShowFKeyName),
            TextEntry("FKeyName", k.FKeyName),
            {"FKeyCommands", [&k] { return EncodeCommandList(k.FKeyCommands); },
             [&k](std::string_view value) { SetText(k.FKeyCommands, WithoutLeadingBlanks(DecodeCommandList(value))); }},
            {"FKeyFileName", [&k] { return std::string(k.FKeyFileName); },
             [&k](std::string_view value) {
                 // The order of the steps matters. The length is cut first, on the characters as
                 // stored; then control characters go, and blanks last, because removing a control
                 // character can bring a blank to the front: a tab followed by " a.txt" first
                 // becomes " a.txt" and then "a.txt".
                 SetText(k.FKeyFileName, WithoutLeadingBlanks(WithoutControlCharacters(value.substr(0, 255))));
             }},
            IntegerAsRealEntry("DialogCall", k.DialogCall)}};
    auto& e = section.entries;
    AddPerAxis(e, "Vel", k.Vel);
    AddPerAxis(e, "KeyJSVec", k.KeyJSVec);
    AddPerAxis(e, "KeyJSVel", k.KeyJSVel);
    return section;
}

IniSection EncoderInfoSection() {
    EncoderInfoSettingsRecord& s = EncoderInfoSettings;
    IniSection section{.name = "[EncoderInfo]",
                       .entries = {IntegerEntry("OscColor", s.OscColor), IntegerEntry("OscData", s.OscData),
                                   IntegerEntry("FastOsc", s.FastOsc), IntegerEntry("FastOscDelay", s.FastOscDelay)}};
    // Channel A has no amplitude window and is not stored.
    for (int c = 0; c < 3; ++c) {
        // The keys are grouped by channel here, all seven of X, then those of Y and Z, whereas
        // AddPerAxis would group them by name. The letter at the end also sets "WinLeftX" apart
        // from the plain "WinLeft" of the main window in [Common].
        auto& e = section.entries;
        e.push_back(IntegerEntry(AxisKey("AmpWindow", c), s.AmpWindow[c]));
        e.push_back(IntegerEntry(AxisKey("WinFlags", c), s.WinFlags[c]));
        e.push_back(IntegerEntry(AxisKey("WinShow", c), s.WinShow[c]));
        e.push_back(IntegerEntry(AxisKey("WinLeft", c), s.WinLeft[c]));
        e.push_back(IntegerEntry(AxisKey("WinTop", c), s.WinTop[c]));
        e.push_back(IntegerEntry(AxisKey("WinRight", c), s.WinRight[c]));
        e.push_back(IntegerEntry(AxisKey("WinBottom", c), s.WinBottom[c]));
    }
    return section;
}

IniSection ScopeSection() {
    ScopeSettingsRecord& s = ScopeSettings;
    return {
        .name = "[Scope]",
        .entries = {IntegerEntry("Function", s.Function), IntegerEntry("Source", s.Source), RealEntry("Value", s.Value),
                    RealEntry("YMax", s.YMax), RealEntry("YMin", s.YMin), IntegerEntry("YAuto", s.YAuto),
                    IntegerEntry("Measure", s.Measure), IntegerEntry("Return", s.Return)}};
}

IniSection EtsSection() {
    return {.name = "[ETS]",
            .entries = {IntegerEntry("Mode", EtsSettings.Mode), IntegerEntry("PosMode", EtsSettings.PosMode)}};
}

// Both card sections write to the same record, each to its own three fields. The card number
// stands in the keys as well as in the section name, so a new field needs a key for each card.
IniSection IoCard1Section() {
    IoCardSettingsRecord& c = IoCardSettings;
    return {.name = "[IoCard1]",
            .entries = {IntegerEntry("IoCard1Typ", c.IoCard1Typ), IntegerEntry("IoCard1InPol", c.IoCard1InPol),
                        IntegerEntry("IoCard1OutPreset", c.IoCard1OutPreset)}};
}

IniSection IoCard2Section() {
    IoCardSettingsRecord& c = IoCardSettings;
    return {.name = "[IoCard2]",
            .entries = {IntegerEntry("IoCard2Typ", c.IoCard2Typ), IntegerEntry("IoCard2InPol", c.IoCard2InPol),
                        IntegerEntry("IoCard2OutPreset", c.IoCard2OutPreset)}};
}

// Gathers fields from four records: trigger, snapshot, auxiliary I/O and three fields of
// ControllerState. SetupRecords has to keep those three one by one, as the rest of ControllerState
// is not a setting of the file. The section name doubles as the format mark that DetectFormat
// searches for, so a saved file is recognized as this format whatever mode the caller passes.
// Renaming it would break that.
IniSection FenloSection() {
    TriggerSettingsRecord& t = TriggerSettings;
    SnapshotSettingsRecord& s = SnapshotSettings;
    IniSection section{.name = "[Fenlo]",
                       .counted = true,
                       .entries = {IntegerEntry("Trigger", t.Trigger),
                                   RangedIntegerEntry("TriggerAxis", t.TriggerAxis, 0, kTriggerAxisCodes - 1),
                                   IntegerEntry("TriggerMode", t.TriggerMode),
                                   IntegerEntry("TriggerSignal", t.TriggerSignal),
                                   RealEntry("TriggerDistance", t.TriggerDistance),
                                   RealEntry("TriggerFreq", t.TriggerFreq),
                                   IntegerEntry("TriggerComp", t.TriggerComp),
                                   RealEntry("TriggerBDelay", t.TriggerBDelay),
                                   RealEntry("TriggerBWidth", t.TriggerBWidth),
                                   RealEntry("TriggerBFrequ", t.TriggerBFrequ),
                                   IntegerEntry("TriggerOutput", t.TriggerOutput),
                                   IntegerEntry("TriggerEncoder", t.TriggerEncoder),
                                   IntegerEntry("NoLed", AuxIoSettings.NoLed),
                                   IntegerEntry("StatusOut", AuxIoSettings.StatusOut),
                                   IntegerEntry("StopPol", AuxIoSettings.StopPol),
                                   IntegerEntry("MoveDelay", ControllerState.MoveDelay),
                                   IntegerEntry("MovePause", ControllerState.MovePause),
                                   IntegerEntry("uSteps", ControllerState.uSteps),
                                   IntegerEntry("SnapshotMode", s.SnapshotMode),
                                   IntegerEntry("SnapshotLevel", s.SnapshotLevel),
                                   IntegerEntry("SnapshotFilter", s.SnapshotFilter)}};
    AddPerAxis(section.entries, "Prehome", s.Prehome);
    AddPerAxis(section.entries, "Home", s.Home);
    return section;
}

// Two pairs of keys depend on their order. EncTTL and EncType both set EncType: a value of 3 is
// written as EncTTL=0 and EncType=3, and reading sets 0, then 3. A file with EncTTL alone still
// gets 0 or 1. ControllerFactor sets both factors, then ControllerFactor2 replaces the second: 4
// and 6 in the file give 4/4, then 4/6, while a file without the second key uses 4 for both.
// Written the other way round, the later line would overwrite the more exact value.
IniSection AxisSection(int axis) {
    // EncoderRefSpeed is stored in the file as 100 times the field: 0.05 is written as 5 and read
    // back as 5 * 0.01. The lower limit of 0.01 in ApplyFixUps thus corresponds to a 1 in the
    // file. CalBSpeed is rounded on writing only, so the value read back can differ slightly from
    // the one in memory.
    AxisSettings& x = AxisSettingsTable[axis];
    IniSection section{
        .name = AxisKey("[Fenlo\\", axis) + "]",
        .counted = true,
        .entries = {
            IntegerEntry("Active", x.Active),
            RangedIntegerEntry("Dimension", x.Dimension, 0, kUnitCodeCount - 1),
            RealEntry("Gear", x.Gear),
            RealEntry("Pitch", x.Pitch),
            IntegerEntry("AxisDirection", x.AxisDirection),
            IntegerEntry("Autostatus", x.Autostatus),
            RealEntry("MotorCurrent", x.MotorCurrent),
            IntegerEntry("CurrentReduction", x.CurrentReduction),
            IntegerEntry("CurrentDelay", x.CurrentDelay),
            IntegerEntry("EcoMove", x.EcoMove),
            IntegerEntry("MotorSteps", x.MotorSteps),
            IntegerEntry("MotorTable", x.MotorTable),
            IntegerEntry("ExtMode", x.ExtMode),
            IntegerEntry("ModuloMode", x.ModuloMode),
            RealEntry("VMax", x.VMax),
            RealEntry("AMax", x.AMax),
            RealEntry("Vel", x.Vel),
            RealEntry("SecVel", x.SecVel),
            RealEntry("Accel", x.Accel),
            RealEntry("StopAccel", x.StopAccel),
            IntegerEntry("AccelFunc", x.AccelFunc),
            IntegerEntry("JoystickMode", x.JoystickMode),
            IntegerEntry("JoystickDir", x.JoystickDir),
            IntegerEntry("JoyWindow", x.JoyWindow),
            IntegerEntry("JoyCurve", x.JoyCurve),
            RealEntry("JoyVel", x.JoyVel),
            IntegerEntry("JoyChangeAxis", x.JoyChangeAxis),
            RealEntry("KeySpeed1", x.KeySpeed1),
            RealEntry("KeySpeed2", x.KeySpeed2),
            IntegerEntry("HwFilter", x.HwFilter),
            RealEntry("HwFactor", x.HwFactor),
            RealEntry("HwFactorB", x.HwFactorB),
            RealEntry("TbFactor", x.TbFactor),
            IntegerEntry("HdiMode", x.HdiMode),
            IntegerEntry("NoSetLimit", x.NoSetLimit),
            IntegerEntry("SoftLimit", x.SoftLimit),
            RealEntry("LimitMin", x.LimitMin),
            RealEntry("LimitMax", x.LimitMax),
            IntegerEntry("LimitSw0Type", x.LimitSw0Type),
            IntegerEntry("LimitSw0Active", x.LimitSw0Active),
            IntegerEntry("LimitSw0Polarity", x.LimitSw0Polarity),
            IntegerEntry("LimitSwRefType", x.LimitSwRefType),
            IntegerEntry("LimitSwRefActive", x.LimitSwRefActive),
            IntegerEntry("LimitSwRefPolarity", x.LimitSwRefPolarity),
            IntegerEntry("LimitSwEndType", x.LimitSwEndType),
            IntegerEntry("LimitSwEndActive", x.LimitSwEndActive),
            IntegerEntry("LimitSwEndPolarity", x.LimitSwEndPolarity),
            IntegerEntry("LimitSwDirection", x.LimitSwDirection),
            IntegerEntry("CalRequired", x.CalRequired),
            IntegerEntry("CalDirection", x.CalDirection),
            RealEntry("CalibOffset", x.CalibOffset),
            RealEntry("RmOffset", x.RmOffset),
            {"CalBSpeed", [&x] { return FormatIniNumber(RoundDigits(x.CalBSpeed, 6), IniNumberFormat::Real); },
             [&x](std::string_view value) { x.CalBSpeed = ParseNumber(value); }},
            IntegerEntry("CalMode", x.CalMode),
            IntegerEntry("CalTimeout", x.CalTimeout),
            RealEntry("CalVel1", x.CalVel1),
            RealEntry("CalVel2", x.CalVel2),
            RealEntry("RmVel1", x.RmVel1),
            RealEntry("RmVel2", x.RmVel2),
            IntegerEntry("Encoder", x.Encoder),
            {"EncTTL", [&x] { return std::string(x.EncType == 1 ? "1" : "0"); },
             [&x](std::string_view value) { x.EncType = ParseInteger(value) == 1 ? 1 : 0; }},
            IntegerEntry("EncType", x.EncType),
            IntegerEntry("EncDir", x.EncDir),
            IntegerEntry("EncNas", x.EncNas),
            IntegerEntry("EncoderRefSignal", x.EncoderRefSignal),
            IntegerEntry("EncoderRefDir", x.EncoderRefDir),
            {"EncoderRefSpeed", [&x] { return FormatIniNumber(x.EncoderRefSpeed * 100.0, IniNumberFormat::Real); },
             [&x](std::string_view value) { x.EncoderRefSpeed = ParseNumber(value) * 0.01; }},
            RealEntry("EncoderPeriod", x.EncoderPeriod),
            RealEntry("TargetWindow", x.TargetWindow),
            IntegerEntry("ControllerMode", x.ControllerMode),
            {"ControllerFactor", [&x] { return FormatIniNumber(x.ControllerFactor, IniNumberFormat::Real); },
             [&x](std::string_view value) { x.ControllerFactor = x.ControllerFactor2 = ParseNumber(value); }},
            RealEntry("ControllerFactor2", x.ControllerFactor2),
            RealEntry("ControllerSteps", x.ControllerSteps),
            IntegerEntry("ControllerTWDelay", x.ControllerTWDelay),
            IntegerEntry("ControllerTimeout", x.ControllerTimeout),
            IntegerEntry("ControllerCall", x.ControllerCall),
            IntegerEntry("CtrSM", x.CtrSM),
            RealEntry("BackLash", x.BackLash),
            RealEntry("AngleCorr", x.AngleCorr)}};
    // The hand-input device's speeds are also taken from the axis sections.
    std::vector<IniEntry> joySpeeds;
    // The entries of every axis section point to the same HdiSettings.JoySpeed fields, not to one
    // set per axis. If several sections of a file hold "JoySpeed1", the one read last decides,
    // whether it is an axis section or [DLG\Hdi].
    AddJoySpeedEntries(joySpeeds);
    // Wrapped as read-only so that the keys are accepted here but saved just once, under
    // [DLG\Hdi].
    for (IniEntry& entry : joySpeeds) section.entries.push_back(ReadOnlyEntry(std::move(entry)));
    return section;
}

// Builds two orders over one set of sections: the list itself is the order in which the reader
// tests names, and writeOrder holds indexes into it for saving. A new section has to be entered in
// both places; one missing from the write order would be read but not saved.
IniLayout BuildSetupIniLayout() {
    IniLayout layout;
    // Left without a closing bracket so that longer names starting with "[Vexor" match too. A text
    // that holds such a line and a later "[Fenlo]" is taken as this format, stops at the marker
    // and is reported as failed.
    layout.stopMarker = "[Vexor";
    auto& s = layout.sections;
    // The reader tests the section names in this order.
    s.push_back(CommonSection());
    s.push_back(ConnectSection());
    s.push_back(ManualMoveSection());
    s.push_back(Io1Section());
    s.push_back(TerminalSection());
    s.push_back(MeanderSection());
    s.push_back(PositionListSection());
    s.push_back(HdiSection());
    s.push_back(IoNamesSection());
    s.push_back(FenloSection());
    for (int a = 0; a < kAxisCount; ++a) s.push_back(AxisSection(a));
    // Starts at 1, unlike the axes: element 0 of FunctionKeyTable has no section, so a read or a
    // save passes it by. The write order below uses the same bounds.
    for (int n = 1; n < kFunctionKeyCount; ++n) s.push_back(FunctionKeySection(n));
    s.push_back(EncoderInfoSection());
    s.push_back(EtsSection());
    s.push_back(ScopeSection());
    s.push_back(IoCard1Section());
    s.push_back(IoCard2Section());

    // Differs from the test order above: [Scope] is written before [ETS], and the [Fenlo] sections
    // come last. The format mark therefore stands near the end of a saved file, and DetectFormat
    // has to go through the whole text to find it.
    std::vector<std::string> order = {"[Common]", "[Connect]", "[DLG\\1]",   "[DLG\\2]", "[DLG\\3]",
                                      "[DLG\\4]", "[DLG\\5]",  "[DLG\\Hdi]", "[IONames]"};
    for (int n = 1; n < kFunctionKeyCount; ++n) order.push_back("[FKeys\\" + std::to_string(n) + "]");
    for (const char* name : {"[EncoderInfo]", "[Scope]", "[ETS]", "[IoCard1]", "[IoCard2]", "[Fenlo]"})
        order.push_back(name);
    for (int a = 0; a < kAxisCount; ++a) order.push_back(AxisKey("[Fenlo\\", a) + "]");
    // The lookup goes by name, so each name in order must be spelled exactly as its section
    // function builds it. It also needs the finished list: inserting a section further up
    // afterwards would shift the indexes stored here.
    for (const std::string& name : order) layout.writeOrder.push_back(SectionIndex(layout, name));
    // Comes last, once the sections, their entries and the write order are complete; nothing is
    // added to the layout after it.
    IndexIniLayout(layout);
    return layout;
}

}  // namespace

const IniLayout& SetupIniLayout() {
    // Built on the first call and kept for good. C++ guarantees that a static local is initialized
    // once even if two threads arrive together, which matters because the firmware update reads a
    // setup file on the worker thread. The layout itself is constant, but its entries refer to the
    // live records, so each save writes the values of that moment.
    static const IniLayout layout = BuildSetupIniLayout();
    return layout;
}
