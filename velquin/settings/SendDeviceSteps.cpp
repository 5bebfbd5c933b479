// Sending: hand input devices, axis extras, AUX and card I/O, delays, trigger,
// snapshot and the ETS mode.

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ErrorProtocol.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/SendPass.h"
#include "velquin/settings/SnapshotTransfer.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TriggerTransfer.h"

namespace {

// S50: from firmware 1.569979 on, error 1 means the Z wheel has no such axis on
// this controller, which is no rejection while it names A or only two axes exist.
void SendZwAxis(SendPass& pass) {
    // An unset axis (0) is sent as 'z'.
    const char axis = HdiSettings.ZwAxis ? HdiSettings.ZwAxis : 'z';
    const std::string name = Format("ZwAxis %c", axis);
    pass.SendUnchecked(Format("!zwaxis %c\r", axis));
    // Older firmware gets the ordinary check, in which error 1 is not excepted.
    if (pass.firmware < 1.569979) {
        pass.Check(name);
        return;
    }
    CControllerLink& link = *Link.load();
    int code = 0;
    const int result = link.GetError(&code);
    // With three axes and 'z', code 1 is counted as a rejection; with two axes, or with 'a', it is
    // passed over. Other nonzero codes and a failed query are always counted.
    if (result == 0 && (code == 0 || (code == 1 && (pass.axisCount <= 2 || axis == 'a' || axis == 'A')))) return;
    // The query above took the error: list it as the check would have.
    AddControllerError(pass.list, result, code, name.c_str());
    ++pass.errors;
}

void SendHandInput(SendPass& pass) {
    if (pass.TypeOne()) return;
    const int counted = pass.Counted();
    // The format needs a %c and then a %f, since the axis letter and a double field fill it. The
    // counted axes share one check, so a rejection is listed without its axis.
    const auto perAxis = [&](const char* format, double AxisSettings::*field, const char* name) {
        for (int a = 0; a < counted; ++a)
            pass.SendUnchecked(Format(format, AxisCommandLetter(a), AxisSettingsTable[a].*field));
        pass.Check(name);
    };
    // Axis 0 holds the mode for the whole controller; it is sent as a string of 16 bits, not as a
    // number.
    if (pass.firmware >= 1.454)
        pass.Send(Format("!hdimode %s\r", BitString(AxisSettingsTable[0].HdiMode, 16).c_str()), "HdiMode");
    if (pass.firmware >= 1.4291) perAxis("!hwfactorb %c %f\r", &AxisSettings::HwFactorB, "HwFactorB");
    if (pass.firmware >= 1.147) {
        perAxis("!hwfactor %c %f\r", &AxisSettings::HwFactor, "HwFactor");
        perAxis("!tbfactor %c %f\r", &AxisSettings::TbFactor, "TbFactor");
    }
    if (pass.firmware >= 1.233) pass.Send(Format("!hwfilter %d\r", AxisSettingsTable[0].HwFilter), "HwFilter");
    if (pass.firmware > 1.354) {
        pass.Send(Format("!keymode %d\r", HdiSettings.KeyMode), "KeyMode");
        for (int a = 0; a < kAxisCount; ++a)
            pass.Send(Format("!keyspeed %c %f %f\r", AxisCommandLetter(a), AxisSettingsTable[a].KeySpeed1,
                             AxisSettingsTable[a].KeySpeed2),
                      Format("KeySpeed %c", CheckLetter(a)));
    }
    // The controller counts these values from 1 and the array from 0: k = 3 sends ZwTravel[2].
    if (pass.firmware > 1.373)
        for (int k = 1; k <= 3; ++k)
            pass.Send(Format("!zwtravel %d %f\r", k, HdiSettings.ZwTravel[k - 1]), Format("ZwTravel %d", k));
    if (pass.firmware > 1.519) SendZwAxis(pass);
}

void SendAxisExtras(SendPass& pass) {
    if (pass.TypeOne()) return;
    // Each command has its own firmware limit: version 1.53 gets backlash and modulomode, but not
    // ecomove.
    for (int a = 0; a < kAxisCount; ++a) {
        const AxisSettings& s = AxisSettingsTable[a];
        const char c = AxisCommandLetter(a);
        const char name = CheckLetter(a);
        if (pass.firmware > 1.402) pass.Send(Format("!backlash %c %f\r", c, s.BackLash), Format("BackLash %c", name));
        if (pass.firmware > 1.525)
            pass.Send(Format("!modulomode %c %d\r", c, s.ModuloMode), Format("ModuloMode %c", name));
        if (pass.firmware >= 1.5698) pass.Send(Format("!ecomove %c %d\r", c, s.EcoMove), Format("EcoMove %c", name));
    }
}

// The length has to suit the keyword: digintyp is sent with 6 bits, diginpol with 24.
void SendBits(SendPass& pass, const char* keyword, int value, int length, const char* name) {
    pass.Send(Format("!%s %s\r", keyword, BitString(value, length).c_str()), name);
}

void SendIo(SendPass& pass) {
    if (!pass.TypeOne() && pass.firmware > 1.5399) pass.Send(Format("!noled %d\r", AuxIoSettings.NoLed), "NoLed");
    // Here Has(0x11001) excludes a controller, and a type one controller isn't excluded as such.
    if (!pass.Has(0x11001) && pass.firmware > 1.456) pass.Send(Format("!stout %d\r", AuxIoSettings.StatusOut), "StOut");
    if (!pass.TypeOne()) pass.Send(Format("!stoppol %d\r", AuxIoSettings.StopPol), "StopPol");
    // The settings above don't depend on I/O cards. Those below need this test, the card's flag in
    // ControllerState and a firmware limit of their own: with version 1.57 the first group is sent
    // and the second is not.
    if (!pass.Has(0x100)) return;
    const IoCardSettingsRecord& cards = IoCardSettings;
    if (ControllerState.Io1Card && pass.firmware >= 1.569989) {
        SendBits(pass, "digintyp", cards.IoCard1Typ, 6, "DigInTyp");
        SendBits(pass, "diginpol", cards.IoCard1InPol, 24, "DigInPol");
        SendBits(pass, "digoutpreset", cards.IoCard1OutPreset, 8, "DigOutPreset");
    }
    if (ControllerState.MultiIoCard && pass.firmware > 1.5769) {
        SendBits(pass, "edigintyp", cards.IoCard2Typ, 12, "EDigInTyp");
        SendBits(pass, "ediginpol", cards.IoCard2InPol, 12, "EDigInPol");
        SendBits(pass, "edigoutpreset", cards.IoCard2OutPreset, 8, "EDigOutPreset");
        // This value comes from Io1Settings, while the rest of the group comes from the card
        // record.
        pass.Send(Format("!edigrly %d\r", Io1Settings.EDigRlyVal), "EDigOutRly");
    }
}

}  // namespace

// Runs last in the pass and needs Link to be set, which SendAllSettings makes sure of.
void SendDeviceSteps(SendPass& pass) {
    SendHandInput(pass);
    SendAxisExtras(pass);
    SendIo(pass);
    // The delay goes to every controller; pause and usteps depend on type and firmware.
    pass.Check(Link.load()->SetDelay(ControllerState.MoveDelay), "Delay");
    if (!pass.TypeOne() && pass.firmware > 1.2599)
        pass.Send(Format("!pause %d\r", ControllerState.MovePause.load()), "Pause");
    if (!pass.TypeOne() && pass.firmware >= 1.333)
        pass.Send(Format("!usteps %d\r", ControllerState.uSteps.load()), "uSteps");
    // Their rejections are listed, and counted like every other.
    pass.errors += SendTriggerCommands(pass.list);
    pass.errors += SendSnapshotCommands(pass.list);
    // Has(0x11000) shuts this command out, the reverse of SendSwitches and SendCalibration, where
    // it admits controllers with older firmware.
    if (!pass.TypeOne() && pass.firmware > 1.32 && !pass.Has(0x11000))
        pass.Send(Format("!etsmode %d\r", EtsSettings.Mode), "EtsMode", 10);
}
