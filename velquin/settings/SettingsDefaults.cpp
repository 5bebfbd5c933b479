/*
 * Resets the global settings records by copying constant templates over them, then changes the few
 * fields that differ per entry. SetDefaults drives the whole reset at start-up: program settings
 * first, then the locale, the page and device records, and the axis and ETS tables through the
 * same routines that reset a single axis or slot. Those routines share RangeFor, which turns a
 * negative, valid or too large index into all, one or no entries. ReadServiceFlag and
 * LanguageFromLocaleName each supply one program setting; the service flag has to be read after
 * SetDefaults, which zeroes ServiceMode.
 */
#include "velquin/settings/SettingsDefaults.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/FixedText.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TriggerSettings.h"
#include "velquin/settings/TrayvanceParameters.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "win32/HostNames.h"

namespace {

// Template for every axis. SetAxisDefaults copies it whole and then changes JoystickDir for index
// 3, so a new value here reaches every axis unless that routine overrides it. Designated
// initialisers have to keep the member order of AxisSettings, and a member left out would take its
// own default initialiser or zero.
constexpr AxisSettings kDefaultAxis = {.Active = 1,
                                       .Dimension = 2,
                                       .Gear = 1.0,
                                       .Pitch = 1.0,
                                       .AxisDirection = 0,
                                       .Autostatus = 1,
                                       .MotorCurrent = 1.0,
                                       .CurrentReduction = 100,
                                       .CurrentDelay = 0,
                                       .MotorSteps = 200,
                                       .MotorTable = 0,
                                       .MaxCurrent = -1.0,
                                       .VMax = 100.0,
                                       .AMax = 1.0,
                                       .Vel = 10.0,
                                       .SecVel = 10.0,
                                       .Accel = 0.1,
                                       .StopAccel = 0.5,
                                       .AccelFunc = 0,
                                       .JoystickMode = 2,
                                       .JoystickDir = 2,
                                       .JoyWindow = 14,
                                       .JoyCurve = 0,
                                       .JoyChangeAxis = 0,
                                       .JoyVel = 20.0,
                                       .KeySpeed1 = 1.0,
                                       .KeySpeed2 = 10.0,
                                       .HwFilter = 1,
                                       .HwFactor = 1.0,
                                       .HwFactorB = 14.0,
                                       .TbFactor = 1.0,
                                       .HdiMode = 1,
                                       .NoSetLimit = 0,
                                       .SoftLimit = 1,
                                       .LimitMin = -1000.0,
                                       .LimitMax = 1000.0,
                                       .LimitSw0Type = 1,
                                       .LimitSw0Active = 1,
                                       .LimitSw0Polarity = 0,
                                       .LimitSwRefType = 1,
                                       .LimitSwRefActive = 0,
                                       .LimitSwRefPolarity = 0,
                                       .LimitSwEndType = 1,
                                       .LimitSwEndActive = 1,
                                       .LimitSwEndPolarity = 0,
                                       .LimitSwDirection = 0,
                                       .CalMode = 0,
                                       .ExtMode = 0,
                                       .CalRequired = 0,
                                       .CalDirection = 0,
                                       .CalibOffset = 0.0,
                                       .RmOffset = 0.0,
                                       .CalBSpeed = 50.0,
                                       .CalVel1 = 10.0,
                                       .CalVel2 = 0.5,
                                       .RmVel1 = 10.0,
                                       .RmVel2 = 0.5,
                                       .CalTimeout = 60,
                                       .Encoder = 0,
                                       .EncType = 0,
                                       .EncDir = 0,
                                       .EncNas = 0,
                                       .EncoderRefSignal = 0,
                                       .EncoderRefDir = 0,
                                       .EncoderRefSpeed = 5.0,
                                       .EncoderPeriod = 0.5,
                                       .TargetWindow = 0.001,
                                       .ControllerMode = 0,
                                       .ControllerFactor = 2.0,
                                       .ControllerFactor2 = 2.0,
                                       .ControllerSteps = 0.1,
                                       .ControllerTWDelay = 250,
                                       .ControllerTimeout = 2000,
                                       .ControllerCall = 5,
                                       .CtrSM = 0,
                                       .BackLash = 0.0,
                                       .AngleCorr = 0.0,
                                       .ModuloMode = 0,
                                       .EcoMove = 0};

// There is one trigger record, not one per axis, which is why SetAxisDefaults reaches it only when
// all axes are reset.
constexpr TriggerSettingsRecord kDefaultTrigger = {.TriggerAxis = 1,
                                                   .TriggerFreq = 2500.0,
                                                   .TriggerDistance = 0.0,
                                                   .TriggerSignal = 40,
                                                   .TriggerMode = 0,
                                                   .TriggerDelayWidth1 = 0,
                                                   .TriggerDelayWidth2 = 0,
                                                   .TriggerOutput = 1,
                                                   .TriggerComp = 0,
                                                   .TriggerBWidth = 40.0,
                                                   .TriggerBDelay = 0.0,
                                                   .TriggerBFrequ = 100.0,
                                                   .Trigger = 0,
                                                   .TriggerEncoder = 0};

// The empty braces on Prehome and Home value-initialise them, so a snapshot reset drops whatever
// they held along with the options.
constexpr SnapshotSettingsRecord kDefaultSnapshot = {.SnapshotMode = 0,
                                                     .SnapshotLevel = 0,
                                                     .SnapshotFilter = 10,
                                                     .SnapshotCount = 0,
                                                     .SnapshotOn = 0,
                                                     .Prehome = {},
                                                     .Home = {}};

// Several values repeat those of kDefaultAxis, such as MotorSteps 200, Sw0Active 1 and SwEndActive
// 1. The two templates are independent, so a change to one does not reach the other.
constexpr EtsStageData kDefaultStage = {.Apply = 0,
                                        .AssignBits = 0,
                                        .MotorSteps = 200,
                                        .PitchDefault = 1.0,
                                        .PitchTolerance = 0.01,
                                        .GearDefault = 1.0,
                                        .CurDefault = 1.0,
                                        .CurMax = 1.25,
                                        .VelMax = 200.0,
                                        .AccelMax = 2.0,
                                        .AxisDir = 0,
                                        .Sw0Active = 1,
                                        .SwRefActive = 0,
                                        .SwEndActive = 1,
                                        .Sw0Polarity = 0,
                                        .SwRefPolarity = 0,
                                        .SwEndPolarity = 0,
                                        .Sw0Type = 1,
                                        .SwRefType = 1,
                                        .SwEndType = 1,
                                        .SwDirection = 0,
                                        .EncType = 0,
                                        .EncPeriod = 0.5,
                                        .MotorTable = 0,
                                        .BackLash = 0.0,
                                        .AngleCorr = 0.0,
                                        .HdiDir = 0,
                                        .AxLen = 0.0};

// The Vel, Accel, StopAccel, Twi and CtrD members come in three sets numbered 0 to 2, and the sets
// are not copies: Vel0 and Vel2 are 25.0 but Vel1 is 10.0, and CtrD goes 100, 200, 50.
constexpr EtsOptionData kDefaultOption = {.Vel0 = 25.0,
                                          .Accel0 = 0.5,
                                          .StopAccel0 = 1.5,
                                          .Twi0 = 0.001,
                                          .CtrD0 = 100,
                                          .Vel1 = 10.0,
                                          .Accel1 = 0.2,
                                          .StopAccel1 = 1.5,
                                          .Twi1 = 0.001,
                                          .CtrD1 = 200,
                                          .Vel2 = 25.0,
                                          .Accel2 = 0.5,
                                          .StopAccel2 = 1.5,
                                          .Twi2 = 0.001,
                                          .CtrD2 = 50,
                                          .HwStartup = 1,
                                          .AxisMode = 3,
                                          .VelAccel = 0.2,
                                          .HwFactor = 14.0,
                                          .HwFactorB = 1.4,
                                          .TbFactor = 0.5,
                                          .JoyVel = 25.0,
                                          .KeySpeed0 = 20.0,
                                          .KeySpeed1 = 2.0};

// Two of these values are only starting points: Language is replaced at once by ApplyUserLocale,
// and ServiceMode stays 0 until ReadServiceFlag runs.
constexpr ProgramSettingsRecord kDefaultProgram = {.ComName = "COM1",
                                                   .BaudRate = 57600,
                                                   .AutoConnect = 0,
                                                   .ScanEts = 0,
                                                   .SendPars = 0,
                                                   .ShowProt = 0,
                                                   .FileVersion = 1.62,
                                                   .Language = kLanguageEnglish,
                                                   .UseColor = 1,
                                                   .LastDialog = 1,
                                                   .ShowEncPos = 0,
                                                   .ShowErrorProtocol = 0,
                                                   .WinFlags = 0,
                                                   .WinShow = 1,
                                                   .WinLeft = -1,
                                                   .WinRight = -1,
                                                   .WinTop = -1,
                                                   .WinBottom = -1,
                                                   .ServiceMode = 0};

// The arrays list an entry for each axis because entries left out of a braced list become zero:
// writing only {10.0} for CurJoySpeed would leave the other axes at 0.
constexpr ManualMoveSettingsRecord kDefaultManualMove = {.Ena = {1, 1, 0, 0},
                                                         .CurJoyKeys = 0,
                                                         .CurJoyType = 0,
                                                         .AnyKey = 0,
                                                         .CurJoyStep = {1.0, 1.0, 1.0, 1.0},
                                                         .CurJoySpeed = {10.0, 10.0, 10.0, 10.0},
                                                         .CalibStep = {1, 2, 0, 0},
                                                         .RmStep = {1, 2, 0, 0},
                                                         .HomePos = {},
                                                         .VCal = {10.0, 10.0, 10.0, 10.0},
                                                         .ACal = {0.5, 0.5, 0.5, 0.5},
                                                         .UseCalVelAccel = 1};

constexpr TerminalSettingsRecord kDefaultTerminal = {.ProtCommands = 1, .Timeout = 1000};

// StepRequest is 0 here, but SetDefaults puts the old value back after the copy, so this 0 does
// not stay in MeanderSettings.
constexpr MeanderSettingsRecord kDefaultMeander = {.Unidir = 0,
                                                   .CountX = 1,
                                                   .CountY = 1,
                                                   .CountZ = 0,
                                                   .LenX = 0.0,
                                                   .LenY = 0.0,
                                                   .LenZ = 0.0,
                                                   .PosB = 0.0,
                                                   .Pause = 0.0,
                                                   .WaitForKey = 0,
                                                   .AttachIO = 0,
                                                   .SwapXY = 0,
                                                   .EnaJoy = 0,
                                                   .UpdateStatusPos = 1,
                                                   .MCmd = 0,
                                                   .MoveBackToStartPos = 0,
                                                   .EndlessLoop = 0,
                                                   .StepRequest = 0,
                                                   .OptionInput = 0,
                                                   .OptionOutput = 0,
                                                   .IoInPol = 0,
                                                   .Edge = 1,
                                                   .Keyboard = 0,
                                                   .HdiKey = 0,
                                                   .AuxIoIn = 0};

// StepRequest is treated as in the Meander record: SetDefaults overwrites the 0 with the value
// saved before the copy.
constexpr PositionListSettingsRecord kDefaultPositionList = {.FromItem = 0,
                                                             .ToItem = 0,
                                                             .ValFromItem = 1,
                                                             .ValToItem = 1,
                                                             .Loop = 0,
                                                             .Relative = 0,
                                                             .Loops = 1,
                                                             .Pause = 0.0,
                                                             .WaitForKey = 0,
                                                             .AttachIO = 0,
                                                             .StepRequest = 0,
                                                             .OptionInput = 0,
                                                             .OptionOutput = 0,
                                                             .IoInPol = 0,
                                                             .Edge = 1,
                                                             .Keyboard = 0,
                                                             .HdiKey = 0,
                                                             .AuxIoIn = 0};

// These members carry the same values as their namesakes in kDefaultMeander and
// kDefaultPositionList, Edge 1 and the rest 0. A changed default has to be made in all three
// places to keep them equal.
constexpr IoOptionsRecord kDefaultIoOptions = {
    .OptionInput = 0, .OptionOutput = 0, .IoInPol = 0, .Edge = 1, .Keyboard = 0, .HdiKey = 0, .AuxIoIn = 0};

// FKeyName is empty only in the template; SetDefaults writes a numbered name into each entry after
// copying. FKeyCommands gives every key the same command text to begin with.
constexpr FunctionKeySettings kDefaultFunctionKey = {.FKeyType = 0,
                                                     .ShowFKeyName = 0,
                                                     .FKeyName = "",
                                                     .FKeyCommands = "!accel 0.2 0.2",
                                                     .FKeyFileName = "",
                                                     .Vel = {10.0, 10.0, 10.0, 10.0},
                                                     .KeyJSVel = {10.0, 10.0, 10.0, 10.0},
                                                     .KeyJSVec = {1.0, 1.0, 1.0, 1.0},
                                                     .DialogCall = 1};

// The window arrays spell out all four entries, since a shorter list would fill the rest with 0
// and not with -1 or 1.
constexpr EncoderInfoSettingsRecord kDefaultEncoderInfo = {.FastOsc = 0,
                                                           .OscData = 0,
                                                           .OscColor = 1,
                                                           .FastOscDelay = 20,
                                                           .AmpWindow = {},
                                                           .WinFlags = {},
                                                           .WinShow = {1, 1, 1, 1},
                                                           .WinLeft = {-1, -1, -1, -1},
                                                           .WinRight = {-1, -1, -1, -1},
                                                           .WinTop = {-1, -1, -1, -1},
                                                           .WinBottom = {-1, -1, -1, -1}};

constexpr ScopeSettingsRecord kDefaultScope = {
    .Function = 0, .Source = 0, .Value = 1.0, .YMax = 1.0, .YMin = -1.0, .YAuto = 0, .Measure = 1, .Return = 1};

constexpr AuxIoSettingsRecord kDefaultAuxIo = {.StatusOut = 0, .StopPol = 0, .NoLed = 0};

// As bit patterns, 0xFFFFFF has the low 24 bits set, 0xFFF the low 12 and 0x3F the low 6, so the
// two InPol masks differ in width.
constexpr IoCardSettingsRecord kDefaultIoCards = {.IoCard1Typ = 0xFFFFFF,
                                                  .IoCard1InPol = 0x3F,
                                                  .IoCard1OutPreset = 0,
                                                  .IoCard2Typ = 0xFFF,
                                                  .IoCard2InPol = 0xFFF,
                                                  .IoCard2OutPreset = 0};

// ZwAxis holds a lower-case letter as a character, not an axis index, so it cannot be used to
// index the axis tables directly.
constexpr HdiSettingsRecord kDefaultHdi = {
    .KeyMode = 0, .ZwTravel = {0.1, 0.01, 1.0}, .ZwAxis = 'z', .JoySpeed = {10.0, 10.0, 10.0, 10.0}};

// The range of slots (or axes) that a reset routine's argument selects.
struct IndexRange {
    // Both ends are inclusive, so a last below first is the empty range.
    int first;
    int last;
};

// With count 4, an index of -1 gives 0 to 3, 2 gives 2 to 2, and 4 gives 0 to -1. The callers loop
// while n <= last without a bounds check of their own, so this is what keeps them inside their
// tables.
IndexRange RangeFor(int index, int count) {
    if (index < 0) return {0, count - 1};
    // An index past the end is ignored rather than clamped to the last entry; with last at -1 the
    // callers' loops make no pass.
    if (index >= count) return {0, -1};
    return {index, index};
}

// Step 2 of start-up: the user's locale chooses the UI language, then numbers get a
// decimal point whatever that locale says.
void ApplyUserLocale() {
    // LC_ALL sets every category, the numeric one included, so this call has to come before
    // LC_NUMERIC is put back to C; the other way round it would undo that.
    std::setlocale(LC_ALL, "");
    // A null locale argument only queries. The returned text belongs to the C library and a later
    // setlocale call may overwrite it, so it is used up before the next one.
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    // A string_view must not be built from a null pointer, so a failed query passes an empty
    // literal instead.
    ProgramSettings.Language = LanguageFromLocaleName(messages ? messages : "");
    // This holds for the whole process. Under a German numeric locale, printf-style output would
    // turn 2.5 into 2,5, and strtod would stop at the point when reading 2.5.
    std::setlocale(LC_NUMERIC, "C");
}

// Each entry is first value-initialised and then given its StageSN text; in the other order the
// reset would wipe the text.
void SetEtsSlotInfoDefaults() {
    for (EtsSlotInfo& info : EtsSettings.SlotInfo) {
        info = EtsSlotInfo{};
        SetText(info.StageSN, "--------");
    }
}

}  // namespace

// Most records are replaced by whole assignment, but EtsSettings and ControllerState are set field
// by field, so their fields that neither this routine nor the ones it calls assign keep what they
// had. A call later in a run therefore does not bring those two back to their start-up state
// completely.
void SetDefaults() {
    ProgramSettings = kDefaultProgram;
    // Has to follow the copy above, which sets Language to English; run earlier, the language
    // taken from the locale would be lost.
    ApplyUserLocale();

    ManualMoveSettings = kDefaultManualMove;
    Io1Settings = Io1SettingsRecord{};
    TerminalSettings = kDefaultTerminal;
    // Saved because the template copy would set it to 0: with StepRequest 1 before the call, it is
    // 1 again afterwards.
    const int meanderStep = MeanderSettings.StepRequest;
    MeanderSettings = kDefaultMeander;
    MeanderSettings.StepRequest = meanderStep;
    IoOptionsBuffer = kDefaultIoOptions;
    IoOptionsForList = 0;
    // The same save and restore; the two StepRequest fields are independent and each gets its own
    // value back.
    const int listStep = PositionListSettings.StepRequest;
    PositionListSettings = kDefaultPositionList;
    PositionListSettings.StepRequest = listStep;

    // There is no template for this record: value-initialisation gives its members their own
    // defaults or zeros.
    IoNames = IoNamesRecord{};

    for (int n = 0; n < kFunctionKeyCount; ++n) {
        FunctionKeyTable[n] = kDefaultFunctionKey;
        // Numbered from 0, so the first two entries read F-0 and F-1. The name is written after
        // the copy because the template would blank it.
        SetText(FunctionKeyTable[n].FKeyName, "F-" + std::to_string(n));
    }

    EncoderInfoSettings = kDefaultEncoderInfo;
    ScopeSettings = kDefaultScope;

    EtsSettings.Mode = 4;
    // The mask and the slot info are reset together, so that neither goes on describing an earlier
    // state.
    ControllerState.EtsPresentMask = 0;
    SetEtsSlotInfoDefaults();
    // SetEtsOptionDefaults clears the same flags for the slots it resets, so both places have to
    // change if a flag is to start with another value.
    for (auto& slot : EtsSettings.Use)
        for (int& use : slot) use = 0;
    EtsSettings.WriteUserData = 0;
    EtsSettings.PosMode = 0;

    AuxIoSettings = kDefaultAuxIo;
    IoCardSettings = kDefaultIoCards;
    // The delay and pause are also zeroed by SetAxisDefaults whenever its range includes axis 0,
    // as it does in the call below.
    ControllerState.MoveDelay = 0;
    ControllerState.MovePause = 0;
    ControllerState.uSteps = 819200;

    // The negative index asks for everything, so this call resets the trigger and snapshot records
    // too, and they need no call of their own here.
    SetAxisDefaults(-1);
    HdiSettings = kDefaultHdi;
    SetEtsDataDefaults(-1);
    SetEtsOptionDefaults(-1);
    ClearTrayvanceParameters();
}

// The records come from one template, with the exceptions applied afterwards. SetAxisDefaults(1)
// changes just AxisSettingsTable[1], SetAxisDefaults(-1) changes all axes and the shared settings,
// and SetAxisDefaults(4) changes nothing.
void SetAxisDefaults(int axis) {
    // Trigger and snapshot are shared by the axes, so resetting a single axis must leave them
    // alone.
    if (axis < 0) {
        SetTriggerDefaults();
        SetSnapshotDefaults();
    }
    const IndexRange range = RangeFor(axis, kAxisCount);
    for (int n = range.first; n <= range.last; ++n) {
        // Copies the whole record, so it has to come before the change for index 3.
        AxisSettingsTable[n] = kDefaultAxis;
        // The template has JoystickDir 2; this axis starts at 0 instead.
        if (n == 3) AxisSettingsTable[n].JoystickDir = 0;
        // The delay and pause exist once, not per axis, and go with axis 0: resetting axis 2
        // leaves them as they are.
        if (n == 0) {
            ControllerState.MoveDelay = 0;
            ControllerState.MovePause = 0;
        }
    }
}

void SetTriggerDefaults() { TriggerSettings = kDefaultTrigger; }

void SetSnapshotDefaults() { SnapshotSettings = kDefaultSnapshot; }

// For slot 2 this rewrites the entries of EtsStageTable[2] and nothing else. The slot's Use flags
// and option data stay, so a full reset of a slot also needs SetEtsOptionDefaults.
void SetEtsDataDefaults(int slot) {
    const IndexRange range = RangeFor(slot, kEtsSlotCount);
    for (int s = range.first; s <= range.last; ++s)
        for (EtsStageData& stage : EtsStageTable[s]) stage = kDefaultStage;
}

// Resets two things that share the slot index: the flags in EtsSettings.Use and the records in
// EtsOptionTable. The range therefore has to fit both arrays. Stage data stays untouched.
void SetEtsOptionDefaults(int slot) {
    const IndexRange range = RangeFor(slot, kEtsSlotCount);
    for (int s = range.first; s <= range.last; ++s) {
        for (int& use : EtsSettings.Use[s]) use = 0;
        for (EtsOptionData& option : EtsOptionTable[s]) option = kDefaultOption;
    }
}

// The result is 0 for each way the check can fail: no file, no read permission, a failed fstat or
// a folder. It is both stored and returned, so a caller may use either.
int ReadServiceFlag(const std::filesystem::path& path) {
    int serviceMode = 0;
    // The file is opened rather than just looked up, so one that exists but cannot be read gives
    // 0.
    if (std::FILE* file = std::fopen(win32::NativeHostPath(path.string()).c_str(), "r")) {
        struct stat status {};
        // On POSIX systems fopen can open a folder for reading, so a successful open alone does
        // not prove there is a file. Asking fstat about the open handle examines the very object
        // that was opened, even if the path changes meanwhile.
        if (fstat(fileno(file), &status) == 0 && !S_ISDIR(status.st_mode)) serviceMode = 1;
        std::fclose(file);
    }
    // Written on failure too, so a 1 from an earlier call does not outlast the file.
    ProgramSettings.ServiceMode = serviceMode;
    return serviceMode;
}

// Tries the long Windows names before the POSIX codes, and the first match wins. Matching is
// case-sensitive. German_Germany.1252 gives German through the first test, fr_CH gives French
// through the last, and C or en_US falls through to English.
int LanguageFromLocaleName(std::string_view name) {
    if (name.find("German") != std::string_view::npos) return kLanguageGerman;
    if (name.find("French") != std::string_view::npos) return kLanguageFrench;
    // The code has to be the complete language part, followed by the end of the name or by _, . or
    // @. So de and de_DE.UTF-8 match de, but deu does not, because its third character is u.
    const auto isLanguage = [name](std::string_view code) {
        // name[2] is read only after the first two characters matched and the size was not 2, so a
        // third character exists. A name shorter than two characters gives a shorter substr, which
        // cannot equal the code.
        return name.substr(0, 2) == code && (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
    };
    if (isLanguage("de")) return kLanguageGerman;
    if (isLanguage("fr")) return kLanguageFrench;
    return kLanguageEnglish;
}
