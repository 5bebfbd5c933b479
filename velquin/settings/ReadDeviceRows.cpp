// Reading: hand input devices, axis extras, AUX and card I/O, analog outputs, delays.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <type_traits>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ReadPass.h"
#include "velquin/settings/TransferExchange.h"

namespace {

// "?hdimode": one word of at least 16 characters '0'/'1', character k for bit k.
void ReadHdiMode(ReadPass& pass) {
    // Stays 1 for type one and for firmware below 1.454, which are not asked; the mask goes to the
    // whole table, not only to the axes of the pass.
    int mask = 1;
    if (!pass.TypeOne() && pass.firmware >= 1.454) {
        std::string reply;
        char word[33] = "";
        std::optional<int> bits;
        // The width 32 leaves room for the terminator in word[33]. On an empty reply sscanf
        // returns EOF, so that ends in the same error line as a failed exchange.
        if (Query("?hdimode\r", 32, 150, reply) == 0 && std::sscanf(reply.c_str(), "%32s", word) == 1) {
            const int length = static_cast<int>(std::string(word).size());
            // With character k for bit k, "0100000000000000" gives mask 2. A shorter word leaves
            // bits empty, and the records then keep their previous mode.
            if (length >= 16) bits = ParseBitString(word, length);
        }
        if (!bits) {
            pass.Fail(-1, "HdiMode read error");
            return;
        }
        mask = *bits;
    }
    for (AxisSettings& s : AxisSettingsTable) s.HdiMode = mask;
}

void ReadHandInput(ReadPass& pass, CControllerLink& link) {
    for (int n = 1; n <= 3; ++n) {
        // A local takes the library's output, so a failed read leaves the stored speed as it was.
        // Devices count from 1, the array from 0.
        double speed = 0;
        if (pass.Check(link.GetHVNJoyspeed(n, &speed), "HVNJoyspeed read error")) HdiSettings.JoySpeed[n - 1] = speed;
    }
    ReadHdiMode(pass);
    // Type one ends here with the fixed axis letter; none of the queries below is sent to it.
    if (pass.TypeOne()) {
        HdiSettings.ZwAxis = 'z';
        return;
    }
    // Asks one factor axis by axis. The member pointer picks the field, so the same lambda serves
    // three keywords, and a failed axis adds its own tagged line without stopping the others.
    const auto factor = [&](const char* keyword, double AxisSettings::*field, const char* label) {
        pass.EachAxis([&](int a, AxisSettings& s) {
            pass.AskReals(Format("?%s %c\r", keyword, AxisCommandLetter(a)), 127, 150, 1, 1, &(s.*field), a, label);
        });
    };
    if (pass.firmware >= 1.4291) factor("hwfactorb", &AxisSettings::HwFactorB, "HwFactorB");
    if (pass.firmware >= 1.147) {
        factor("hwfactor", &AxisSettings::HwFactor, "HwFactor");
        factor("tbfactor", &AxisSettings::TbFactor, "TbFactor");
    }
    // The filter is one number for the controller, so it is copied into every record of the table,
    // even outside first..last.
    int filter = 0;
    if (pass.firmware >= 1.233 && pass.AskInts("?hwfilter\r", 127, 150, 1, 1, &filter, -1, "HwFilter"))
        for (AxisSettings& s : AxisSettingsTable) s.HwFilter = filter;
    if (pass.firmware > 1.354) {
        pass.AskInt("?keymode\r", 127, 150, HdiSettings.KeyMode, -1, "KeyMode");
        pass.EachAxis([&](int a, AxisSettings& s) {
            // Both speeds must arrive: a reply with a single number fails the count, and neither
            // field changes.
            double v[2];
            if (pass.AskReals(Format("?keyspeed %c\r", AxisCommandLetter(a)), 127, 150, 2, 2, v, a, "KeySpeed")) {
                s.KeySpeed1 = v[0];
                s.KeySpeed2 = v[1];
            }
        });
    }
    if (pass.firmware > 1.373) pass.AskReals("?zwtravel\r", 127, 150, 3, 3, HdiSettings.ZwTravel, -1, "ZwTravel");
    // Set before the query, so 'z' remains for older firmware and after a failed or malformed
    // reply.
    HdiSettings.ZwAxis = 'z';
    if (pass.firmware > 1.519) {
        std::string reply;
        char c[2] = {};
        // Exactly one character may scan: "x" gives 1 and is taken, "x y" gives 2 and is refused.
        // The blank in the format skips white space, so a trailing line end does not count as a
        // second character.
        if (Query("?zwaxis\r", 127, 150, reply) != 0)
            pass.Fail(-1, "ZwAxis read error");
        else if (std::sscanf(reply.c_str(), "%c %c", &c[0], &c[1]) != 1)
            pass.Fail(-1, "ZwAxis number of arguments");
        else
            HdiSettings.ZwAxis = c[0];
    }
}

// Per-axis values of newer firmware; older firmware has none, which reads as 0.
template <class T>
void ReadAxisExtra(ReadPass& pass, bool asked, const char* keyword, T AxisSettings::*field, int conversions,
                   const char* label) {
    // An axis that is not asked is set to 0 rather than left alone, so no value of a previously
    // read controller survives. With conversions at 2 a reply of two numbers is refused, because
    // one is expected; with 1 anything after the first number goes unnoticed.
    pass.EachAxis([&](int a, AxisSettings& s) {
        if (!asked) {
            s.*field = 0;
            return;
        }
        const std::string command = Format("?%s %c\r", keyword, AxisCommandLetter(a));
        // Decided at compile time, since AskReals takes a double pointer and AskInts an int
        // pointer; an ordinary if would not compile for either type.
        if constexpr (std::is_same_v<T, double>)
            pass.AskReals(command, 127, 150, conversions, 1, &(s.*field), a, label);
        else
            pass.AskInts(command, 127, 150, conversions, 1, &(s.*field), a, label);
    });
}

// A controller-wide number into a field; false when it was not taken.
bool ReadWord(ReadPass& pass, const char* command, int& field, const char* label) {
    return pass.AskInt(command, 127, 150, field, -1, label);
}

// An I/O card word as '0'/'1' characters, character k for bit k.
void ReadBits(ReadPass& pass, const char* keyword, const std::string& label, int length, int& field) {
    // A failed exchange and an unreadable word get different error lines. In both cases the field
    // keeps its value, as it is assigned only from a parsed word.
    std::string reply;
    if (Query(Format("?%s\r", keyword), 128, 100, reply) != 0) {
        pass.Fail(-1, label + " send error");
        return;
    }
    if (const auto bits = ParseBitString(reply, length))
        field = *bits;
    else
        pass.Fail(-1, label + " read error");
}

void ReadIoCards(ReadPass& pass) {
    // Card queries need type bit 0x100, then the flag of the card itself and a firmware that
    // passes its own limit. Fields of a card that is not asked stay untouched.
    if (!pass.Has(0x100)) return;
    if (ControllerState.Io1Card && pass.firmware >= 1.569989) {
        ReadBits(pass, "digintyp", "DigInTyp", 6, IoCardSettings.IoCard1Typ);
        ReadBits(pass, "diginpol", "DigInPol", 24, IoCardSettings.IoCard1InPol);
        ReadBits(pass, "digoutpreset", "DigOutPreset", 8, IoCardSettings.IoCard1OutPreset);
        ReadBits(pass, "digout", "DigOut", 8, Io1Settings.DigOutVal);
    }
    if (ControllerState.MultiIoCard && pass.firmware > 1.5769) {
        ReadBits(pass, "edigintyp", "EDigInTyp", 12, IoCardSettings.IoCard2Typ);
        ReadBits(pass, "ediginpol", "EDigInPol", 12, IoCardSettings.IoCard2InPol);
        ReadBits(pass, "edigoutpreset", "EDigOutPreset", 8, IoCardSettings.IoCard2OutPreset);
        ReadBits(pass, "edigout", "EDigOut", 8, Io1Settings.EDigOutVal);
        // The relay value comes as a plain integer, not as a bit string, so it goes through
        // AskInts instead of ReadBits.
        pass.AskInts("?edigrly\r", 128, 100, 2, 1, &Io1Settings.EDigRlyVal, -1, "EDigRly");
    }
}

void ReadOutputs(ReadPass& pass) {
    pass.EachAxis([&](int a, AxisSettings& s) {
        double v = 0;
        if (!pass.AskReals(Format("?maxcur %c\r", AxisCommandLetter(a)), 128, 100, 2, 1, &v, a, "MaxCur")) return;
        // A value outside 0..10 is marked as -1.0 and reported: 12.5 is stored as -1.0 with the
        // line "MaxCur value". A failed query has returned before this and keeps the old current.
        if (v >= 0 && v <= 10) {
            s.MaxCurrent = v;
        } else {
            s.MaxCurrent = -1.0;
            pass.Fail(a, "MaxCur value");
        }
    });
    // Either of the bits 0x10000 and 0x1000 is enough to skip this query.
    if (!pass.TypeOne() && !pass.Has(0x11000)) {
        double v[3];
        std::string reply;
        if (Query("?anaout\r", 127, 150, reply) != 0)
            pass.Fail(-1, "AnaOut read error");
        else if (ScanReals(reply, 3, v) < 2)
            pass.Fail(-1, "AnaOut number of arguments");
        else
            std::copy(v, v + 2, Io1Settings.AnaOutVal);
    }
    if (!pass.TypeOne() && pass.firmware >= 1.423) {
        std::string reply;
        if (Query("?adigout\r", 127, 150, reply) != 0) {
            pass.Fail(-1, "AdigOut read error");
        } else if (reply.size() != 4) {
            pass.Fail(-1, "AdigOut number of arguments");
        } else {
            // Cleared only after the length check, so a bad reply keeps the old outputs. Character
            // i sets bit i: "1010" gives 1 + 4 = 5, and characters other than '1' count as 0.
            Io1Settings.AdigOutVal = 0;
            for (int i = 0; i < 4; ++i)
                if (reply[static_cast<std::size_t>(i)] == '1') Io1Settings.AdigOutVal |= 1 << i;
        }
    }
}

void ReadDelays(ReadPass& pass, CControllerLink& link) {
    // Each value is read into a local and stored only on success, so a failed read leaves the
    // controller state unchanged.
    int delay = 0;
    if (pass.Check(link.GetDelay(&delay), "Move Delay read error")) ControllerState.MoveDelay = delay;
    int pause = 0;
    if (!pass.TypeOne() && pass.firmware > 1.2599 && ReadWord(pass, "?pause\r", pause, "Move Pause"))
        ControllerState.MovePause = pause;
    int steps = 0;
    if (!pass.TypeOne() && pass.firmware >= 1.333 && ReadWord(pass, "?usteps\r", steps, "uSteps"))
        ControllerState.uSteps = steps;
}

}  // namespace

void ReadDeviceRows(ReadPass& pass) {
    // The link is loaded once and dereferenced at once, so it must be set before this group runs;
    // the library reads of the group share this reference.
    CControllerLink& link = *Link.load();
    ReadHandInput(pass, link);
    const bool extras = !pass.TypeOne();
    ReadAxisExtra(pass, extras && pass.firmware > 1.402, "backlash", &AxisSettings::BackLash, 1, "Backlash");
    ReadAxisExtra(pass, extras && pass.firmware > 1.402, "anglecorr", &AxisSettings::AngleCorr, 2, "AngleCorr");
    ReadAxisExtra(pass, extras && pass.firmware > 1.525, "modulomode", &AxisSettings::ModuloMode, 2, "ModuloMode");
    ReadAxisExtra(pass, extras && pass.firmware >= 1.5698, "ecomove", &AxisSettings::EcoMove, 2, "EcoMove");
    // NoLed falls back to 0 when it cannot be asked, whereas StatusOut and StopPol below keep
    // their previous values in that case.
    if (extras && pass.firmware >= 1.5399)
        ReadWord(pass, "?noled\r", AuxIoSettings.NoLed, "NoLed");
    else
        AuxIoSettings.NoLed = 0;
    if (extras && !pass.Has(0x11000) && pass.firmware > 1.456)
        ReadWord(pass, "?stout\r", AuxIoSettings.StatusOut, "StOut");
    if (extras) ReadWord(pass, "?stoppol\r", AuxIoSettings.StopPol, "StopPol");
    ReadIoCards(pass);
    ReadOutputs(pass);
    ReadDelays(pass, link);
}
