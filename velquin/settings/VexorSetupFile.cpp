// The sections and keys of the Vexor setup file: what the import reads and what
// the export writes, in the order in which the import tests the section names.

#include "velquin/settings/VexorSetupFile.h"

#include "velquin/texts/NumberHelpers.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/IniEntries.h"
#include "velquin/settings/IniValueWriter.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SafeFileWriter.h"
#include "velquin/settings/TriggerSettings.h"

#include <algorithm>
#include <vector>

namespace {

// The codes count from 0, so the upper bound given to the TriggerAxis entry is 5 - 1 = 4.
constexpr int kTriggerAxisCodes = 5;  // blank, x, y, z, a
constexpr int kVexorFunctionKeys = 10;

std::string Real(double value) { return FormatIniNumber(value, IniNumberFormat::Real); }
std::string Integer(double value) { return FormatIniNumber(value, IniNumberFormat::Integer); }

// Gear and Pitch as the velocity conversion uses them: a value that the reader's
// fix-ups would replace by 1.0 counts as 1.0 here too, so that no velocity becomes
// infinite.
double UsableFactor(double value) { return value <= 1e-8 ? 1.0 : value; }

// A velocity read as the file holds it, converted when the read ends.
struct FileVelocity {
    // Points at the setting itself and also serves as the identity by which a repeated key is
    // recognised.
    double* field;
    const AxisSettings* axis;
};

// Guarded by the reader's one thread: the velocities of the read in progress.
std::vector<FileVelocity>& PendingVelocities() {
    // Lives on between calls, so velocities gathered line by line stay queued until
    // ConvertImportedVelocities empties the list.
    static std::vector<FileVelocity> pending;
    return pending;
}

// The file holds the velocity times Gear / Pitch. The exporter writes Gear after the
// velocities, so they are converted with the axis' Gear and Pitch as the whole file
// leaves them, whatever the order of its lines.
IniEntry VelocityEntry(std::string key, double& field, const AxisSettings& axis) {
    // The closures hold references to the setting and its axis, so both must outlive the layout. A
    // velocity of 10 with Gear 2 and Pitch 4 is written as 10 * 2 / 4 = 5.
    return {std::move(key),
            [&field, &axis] { return Real(field * UsableFactor(axis.Gear) / UsableFactor(axis.Pitch)); },
            [&field, &axis](std::string_view value) {
                // From here until ConvertImportedVelocities runs, the field holds the file's
                // number, not the program's velocity.
                field = ParseNumber(value);
                std::vector<FileVelocity>& pending = PendingVelocities();
                // A key that occurs twice overwrites the field but is queued once, so the last
                // value wins and is converted a single time. Queued twice, a 5 with Pitch 4 and
                // Gear 2 would become 10 and then 20.
                if (std::ranges::none_of(pending, [&](const FileVelocity& v) { return v.field == &field; }))
                    pending.push_back({&field, &axis});
            }};
}

// The file's polarity 0 is the program's 1 and the other way round.
IniEntry PolarityEntry(std::string key, int& field) {
    // Both directions reduce to 0 or 1: a nonzero field, 2 for example, is written as "0", and a
    // nonzero file value is read as 0.
    return {std::move(key), [&field] { return std::string(field == 0 ? "1" : "0"); },
            [&field](std::string_view value) { field = ParseInteger(value) == 0 ? 1 : 0; }};
}

// One value for all axes: written from X, read into all four.
IniEntry AllAxesEntry(std::string key, int AxisSettings::*field) {
    // The pointer to member picks the setting, so one pair of closures serves whichever field is
    // passed. Values that differ on the other axes are not written, and importing such a file
    // makes them equal to X.
    return {std::move(key), [field] { return Integer(AxisSettingsTable[0].*field); },
            [field](std::string_view value) {
                const int number = ParseInteger(value);
                for (AxisSettings& axis : AxisSettingsTable) axis.*field = number;
            }};
}

IniSection CommonSection() {
    return {"[Common]", false, true, {}, {ReadOnlyEntry(IntegerEntry("Language", ProgramSettings.Language))}};
}

// Demo is the one entry here that is not wrapped as read-only. The section is part of the write
// order, so the wrapping is what marks the other keys as import only.
IniSection OptionsSection() {
    ProgramSettingsRecord& p = ProgramSettings;
    return {"[Options]",
            false,
            true,
            {},
            {ConstantEntry("Demo", "0"), ReadOnlyEntry(IntegerEntry("SendPars", p.SendPars)),
             ReadOnlyEntry(IntegerEntry("AutoConnect", p.AutoConnect)),
             ReadOnlyEntry(IntegerEntry("EncPos", p.ShowEncPos))}};
}

IniSection MeanderSection() {
    MeanderSettingsRecord& m = MeanderSettings;
    IniSection section{
        "[Maeander]",
        false,
        false,
        {},
        {IntegerEntry("Unidir", m.Unidir), IntegerEntry("CountX", m.CountX), IntegerEntry("CountY", m.CountY),
         IntegerEntry("CountZ", m.CountZ), RealEntry("LenX", m.LenX), RealEntry("LenY", m.LenY),
         RealEntry("LenZ", m.LenZ), RealEntry("PosB", m.PosB), RealEntry("Pause", m.Pause),
         IntegerEntry("WaitForKey", m.WaitForKey), IntegerEntry("MaeIO", m.AttachIO), IntegerEntry("SwapXY", m.SwapXY),
         IntegerEntry("AbsPos", m.EnaJoy), IntegerEntry("UpdateStatusPos", m.UpdateStatusPos),
         IntegerEntry("MCmd", m.MCmd), IntegerEntry("MoveBackToStartPos", m.MoveBackToStartPos),
         IntegerEntry("EndlessLoop", m.EndlessLoop)}};
    // Wrapping in a loop covers the whole list, so an entry added above becomes read-only without
    // further change.
    for (IniEntry& entry : section.entries) entry = ReadOnlyEntry(std::move(entry));
    return section;
}

// The file's Complete flag becomes a start item: 0 sets FromItem to 1, and other numbers set it to
// 0. That entry has an empty write function, so it must stay read-only.
IniSection ChainSection() {
    PositionListSettingsRecord& l = PositionListSettings;
    IniSection section{
        "[Chain]",
        false,
        false,
        {},
        {{"Complete", {}, [&](std::string_view value) { l.FromItem = ParseInteger(value) == 0 ? 1 : 0; }},
         IntegerEntry("ToPos", l.ToItem),
         IntegerEntry("ValFromPos", l.ValFromItem),
         IntegerEntry("ValToPos", l.ValToItem),
         IntegerEntry("Loop", l.Loop),
         IntegerEntry("Relative", l.Relative),
         RealEntry("Pause", l.Pause),
         IntegerEntry("WaitForKey", l.WaitForKey),
         IntegerEntry("ChainIO", l.AttachIO)}};
    for (IniEntry& entry : section.entries) entry = ReadOnlyEntry(std::move(entry));
    return section;
}

IniSection DigIoNamesSection() {
    IniSection section{"[DigIONames]", false, false, {}, {}};
    // The index runs from 0 here and for the outputs, so IoNames needs at least 24 input and 8
    // output names.
    for (int n = 0; n < 24; ++n)
        section.entries.push_back(ReadOnlyEntry(NonEmptyTextEntry(NumberedKey("In", n), IoNames.In[n])));
    for (int n = 0; n < 8; ++n)
        section.entries.push_back(ReadOnlyEntry(NonEmptyTextEntry(NumberedKey("Out", n), IoNames.Out[n])));
    return section;
}

// The closures reach two global records through references and so remain valid after this function
// returns. TriggerDistance has its own pair of functions because it is read with ParseNumber but
// written in the integer format.
IniSection VexorSection() {
    ProgramSettingsRecord& p = ProgramSettings;
    TriggerSettingsRecord& t = TriggerSettings;
    return {"[Vexor]",
            true,
            false,
            {},
            {ConstantEntry("InterfaceType", "1"),
             TextEntry("ComName", p.ComName),
             IntegerEntry("BaudRate", p.BaudRate),
             IntegerEntry("ShowProt", p.ShowProt),
             ConstantEntry("ShowCmdList", "0"),
             AllAxesEntry("ControllerCall", &AxisSettings::ControllerCall),
             AllAxesEntry("ControllerTWDelay", &AxisSettings::ControllerTWDelay),
             AllAxesEntry("ControllerTimeout", &AxisSettings::ControllerTimeout),
             ConstantEntry("FactorMode", "0"),
             ConstantEntry("CorrTbl", "0"),
             IntegerEntry("Trigger", t.Trigger),
             RangedIntegerEntry("TriggerAxis", t.TriggerAxis, 0, kTriggerAxisCodes - 1),
             IntegerEntry("TriggerMode", t.TriggerMode),
             IntegerEntry("TriggerSignal", t.TriggerSignal),
             {"TriggerDistance", [&] { return Integer(t.TriggerDistance); },
              [&](std::string_view value) { t.TriggerDistance = ParseNumber(value); }}}};
}

// The index a goes unchecked into the axis and manual move tables, so it must lie in 0 to
// kAxisCount - 1. Encoder is written under two keys, LinearEncoder and Encoder, but read from the
// second alone. Reading ControllerFactor sets both factor fields, while writing uses the first. A
// negative Active is written as 0 but stored unchanged when read. VCal, VMax and Vel have to go
// through VelocityEntry, since a plain RealEntry would leave them in the file's terms.
IniSection AxisSection(int a) {
    AxisSettings& x = AxisSettingsTable[a];
    ManualMoveSettingsRecord& m = ManualMoveSettings;
    return {AxisKey("[Vexor\\", a) + "]",
            true,
            false,
            {},
            {{"Active", [&x] { return Integer(std::max(x.Active, 0)); },
              [&x](std::string_view value) { x.Active = ParseInteger(value); }},
             RealEntry("Pitch", x.Pitch),
             RealEntry("MotorCurrent", x.MotorCurrent),
             IntegerEntry("CurrentReduction", x.CurrentReduction),
             RealEntry("EncoderPeriod", x.EncoderPeriod),
             WriteOnlyEntry(IntegerEntry("LinearEncoder", x.Encoder)),
             IntegerEntry("SoftLimit", x.SoftLimit),
             RealEntry("LimitMin", x.LimitMin),
             RealEntry("LimitMax", x.LimitMax),
             IntegerEntry("LimitSw0Active", x.LimitSw0Active),
             PolarityEntry("LimitSw0Polarity", x.LimitSw0Polarity),
             IntegerEntry("LimitSwRefActive", x.LimitSwRefActive),
             PolarityEntry("LimitSwRefPolarity", x.LimitSwRefPolarity),
             IntegerEntry("LimitSwEndActive", x.LimitSwEndActive),
             PolarityEntry("LimitSwEndPolarity", x.LimitSwEndPolarity),
             ConstantEntry("TVRMode", "0"),
             ConstantEntry("FactorTVR", "1"),
             VelocityEntry("VCal", m.VCal[a], x),
             RealEntry("ACal", m.ACal[a]),
             VelocityEntry("VMax", x.VMax, x),
             RealEntry("AMax", x.AMax),
             ConstantEntry("LinearMotor", "0"),
             RealEntry("HomePos", m.HomePos[a]),
             RangedIntegerEntry("Dimension", x.Dimension, 0, kUnitCodeCount - 1),
             RealEntry("Gear", x.Gear),
             IntegerEntry("Encoder", x.Encoder),
             IntegerEntry("EncoderRefSignal", x.EncoderRefSignal),
             RealEntry("TargetWindow", x.TargetWindow),
             IntegerEntry("ControllerMode", x.ControllerMode),
             RealEntry("ControllerSteps", x.ControllerSteps),
             {"ControllerFactor", [&x] { return Integer(x.ControllerFactor); },
              [&x](std::string_view value) { x.ControllerFactor = x.ControllerFactor2 = ParseNumber(value); }},
             ConstantEntry("DisplayVelUnit", "1"),
             IntegerEntry("JoystickDir", x.JoystickDir),
             RealEntry("Accel", x.Accel),
             VelocityEntry("Vel", x.Vel, x),
             IntegerEntry("AxisDirection", x.AxisDirection)}};
}

// The factor is the constant "1" for each axis, with no setting behind it.
IniSection FactorPitchSection() {
    IniSection section{"[Vexor\\FactorPitch]", true, false, {}, {}};
    for (int a = 0; a < kAxisCount; ++a) section.entries.push_back(ConstantEntry(AxisKey("", a), "1"));
    return section;
}

// The keys number the axes from 1 while the tables count from 0, hence a + 1 in the names and a in
// the indexes.
IniSection CalibParSection() {
    ManualMoveSettingsRecord& m = ManualMoveSettings;
    IniSection section{"[Vexor\\CalibPar]", true, false, {}, {}};
    // Separate loops keep the CalibStep keys together, ahead of the RMStep and CalDir keys. A
    // single loop would interleave the three groups in the entry list.
    for (int a = 0; a < kAxisCount; ++a)
        section.entries.push_back(IntegerEntry(NumberedKey("CalibStep", a + 1), m.CalibStep[a]));
    for (int a = 0; a < kAxisCount; ++a)
        section.entries.push_back(IntegerEntry(NumberedKey("RMStep", a + 1), m.RmStep[a]));
    for (int a = 0; a < kAxisCount; ++a)
        section.entries.push_back(IntegerEntry(NumberedKey("CalDir", a + 1), AxisSettingsTable[a].CalDirection));
    return section;
}

// The member pointer selects which offset is tied to the axes, so both offset sections share this
// builder. The name must equal the text used in the write order, where the section is looked up by
// it.
IniSection AxisOffsetSection(const char* name, double AxisSettings::*field) {
    IniSection section{name, true, false, {}, {}};
    for (int a = 0; a < kAxisCount; ++a)
        section.entries.push_back(RealEntry(AxisKey("", a), AxisSettingsTable[a].*field));
    return section;
}

IniSection KeyJsSection() {
    return {"[KeyJS]", true, false, {}, {ReadOnlyEntry(IntegerEntry("NumPad", ManualMoveSettings.CurJoyKeys))}};
}

// The number goes unshifted into both the section name and the table index, so keys 1 to 10 need a
// FunctionKeyTable of at least 11 elements.
IniSection FunctionKeySection(int n) {
    FunctionKeySettings& k = FunctionKeyTable[n];
    return {"[FKeys\\" + std::to_string(n) + "]",
            false,
            false,
            {},
            {ReadOnlyEntry(IntegerEntry("ShowFKeyName", k.ShowFKeyName)),
             ReadOnlyEntry(TextEntry("FKeyName", k.FKeyName))}};
}

// The steps depend on their order: the sections come first, then the write order that refers to
// them, and the indexing last, once the layout is filled.
IniLayout BuildVexorIniLayout() {
    IniLayout layout;
    layout.stopMarker = "[Fenlo";
    auto& s = layout.sections;
    s.push_back(CommonSection());
    s.push_back(OptionsSection());
    // The entry list is empty: the layout knows the section's name but ties no setting to it.
    s.push_back({"[Vec]", false, false, {}, {}});
    s.push_back(MeanderSection());
    s.push_back(ChainSection());
    s.push_back(DigIoNamesSection());
    s.push_back(VexorSection());
    for (int a = 0; a < kAxisCount; ++a) s.push_back(AxisSection(a));
    s.push_back(FactorPitchSection());
    s.push_back(CalibParSection());
    s.push_back(AxisOffsetSection("[Vexor\\CalibPar\\CalibOffset]", &AxisSettings::CalibOffset));
    s.push_back(AxisOffsetSection("[Vexor\\CalibPar\\RMOffset]", &AxisSettings::RmOffset));
    s.push_back(KeyJsSection());
    for (int n = 1; n <= kVexorFunctionKeys; ++n) s.push_back(FunctionKeySection(n));

    // Writing follows its own order, with [Vexor] first and [Options] second, although the section
    // list has [Options] earlier. Sections not named here, such as [Chain] or [KeyJS], are not
    // part of the write order. A new section meant for export must be added both above and here.
    std::vector<std::string> order = {"[Vexor]", "[Options]"};
    for (int a = 0; a < kAxisCount; ++a) order.push_back(AxisKey("[Vexor\\", a) + "]");
    for (const char* name :
         {"[Vexor\\FactorPitch]", "[Vexor\\CalibPar]", "[Vexor\\CalibPar\\CalibOffset]", "[Vexor\\CalibPar\\RMOffset]"})
        order.push_back(name);
    // Names are resolved only after the last section was added, because inserting one earlier in
    // the list would shift the positions stored here.
    for (const std::string& name : order) layout.writeOrder.push_back(SectionIndex(layout, name));
    IndexIniLayout(layout);
    return layout;
}

}  // namespace

const IniLayout& VexorIniLayout() {
    // Built on the first call and shared by import and export from then on. Its closures work on
    // the live settings, so an export writes the values held at that moment, not those present
    // when the layout was built.
    static const IniLayout layout = BuildVexorIniLayout();
    return layout;
}

// Velocities applied here stay in the file's terms, so a read has to end with
// ConvertImportedVelocities before the program uses them.
IniLineResult ImportLegacyIni(std::string_view key, std::string_view value, IniReadState& state) {
    return ApplyIniLine(VexorIniLayout(), key, value, state);
}

void ConvertImportedVelocities() {
    // This reverses the export: 5 with Pitch 4 and Gear 2 gives 5 * 4 / 2 = 10. With a Gear of 0,
    // which counts as 1.0, the same 5 gives 20.
    for (const FileVelocity& v : PendingVelocities())
        *v.field = *v.field * UsableFactor(v.axis->Pitch) / UsableFactor(v.axis->Gear);
    // Emptying the list makes a second call do nothing and keeps the next read from converting
    // velocities it did not read itself.
    PendingVelocities().clear();
}

bool ExportVxSetup(const std::filesystem::path& path) {
    SafeFileWriter writer(path);
    // Without an open file there is nothing to write to or commit, so the export ends before
    // touching the layout.
    if (!writer.File()) return false;
    WriteIniLayout(writer.File(), VexorIniLayout());
    // The outcome is known only once the writer commits, so its result is the one returned.
    return writer.Commit();
}
