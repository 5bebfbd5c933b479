#pragma once
// The controller type flags of ControllerState.ControllerType and the model
// names that go with them. Feature tests elsewhere use single bits (0x100 the
// PCI Express line, 0x1000 the compact line), so the values are fixed.
//
// Pure functions over reply texts; ControllerDetection.h runs the exchanges.

#include <string_view>

constexpr int kTypeUnknown = 0;
constexpr int kTypeShortIdentification = 1;  // answered only "?ver"
constexpr int kTypePci = 0x10;               // PCI, PCI-S, VQ, VQ-S; no I/O cards
constexpr int kTypePciExpress = 0x100;       // PCIE, PCI-E, VQE, VQ-E
constexpr int kTypePalvex2009 = 0x300;
constexpr int kTypeSlideLoader = 0x500;  // PCI Express or Palvex2009 with the slide loader
constexpr int kTypeCompact = 0x1000;     // RQ, RQ-LUN, RQ-PAV, C, GRELK; no I/O cards
constexpr int kTypeMini = 0x3000;        // no I/O cards
constexpr int kTypeMiniRqj = 0x5000;     // a mini whose reply names RQJ; no I/O cards
constexpr int kTypeOstrel = 0x10000;     // I, IXW; no I/O cards
constexpr int kTypeDramel = 0x100000;    // QDX, QDY; no I/O cards

constexpr int kTypesWithoutIoCards = 0x111010;  // any of these bits: no I/O cards
constexpr int kTypeSlideLoaderCapable = 0x100;  // bit of the types that may report the slide loader

// Firmware from which a PCI Express or Palvex2009 controller is asked for the slide loader.
constexpr double kSlideLoaderQueryFirmware = 1.569989;
// The version when the reply names it but gives no readable number.
constexpr double kUnreadableFirmwareVersion = 9.99;

// Changes 'a'..'z' to upper case in place, up to the terminating zero or 1024
// characters, whichever comes first.
void UpperCaseText(char* text);

// The type named by an upper-cased "?version" reply: 0 when it lacks "FENLO" or
// names no known model. The first prefix group found anywhere in the reply
// decides; every prefix ends in a comma, so "FENLO-PCI," never matches "FENLO-PCI-E,".
int ControllerTypeFromReply(std::string_view upperReply);

// The firmware version of an upper-cased reply: read as a word and a number from
// "ERSION" on; kUnreadableFirmwareVersion when both cannot be read or the number
// is not finite; `current`
// unchanged when the reply has no "ERSION".
double FirmwareVersionFromReply(std::string_view upperReply, double current);

// Whether a reply to "\r?configse\r" reports the slide loader (its leading integer is 1).
bool ReportsSlideLoader(std::string_view reply);

// The type an old boot loader's version reply names by its build date; 0 for a
// reply of 17 characters or fewer and for an unknown date.
int BootLoaderTypeFromDate(std::string_view versionReply);

// The type a newer boot loader's banner names ("PCIe Loader [" ...); `type` when
// the reply holds none of them.
int BootLoaderTypeFromBanner(std::string_view reply, int type);

// Model-name index 0..7 of FirmwareTexts entries 6..13; 0 for types without a name of their own.
int GetModelNameIndex(int type);

// The model name of a type (FirmwareTexts) in a language: 0 English, 1 German,
// 2 French; another value gives English.
const char* ModelName(int type, int language);

// Whether a controller of type `found` can take firmware chosen for type `chosen`:
// 0 when found is 0; 1 when equal; 1 for PCI Express with Palvex2009 and compact
// with mini, either way round; else 0.
int IsFirmwareCompatible(int found, int chosen);
