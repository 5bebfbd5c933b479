#pragma once
// Controller type detection over the open link: the "?version" reply and the
// boot loader's banner become ControllerState's ControllerType (and
// FirmwareVersion, Io1Card, MultiIoCard). Runs on the UI thread.
//
// The Firmware Update page's DetectControllerType and DetectBootLoader are these
// plus what the page shows: the model name (ModelName, ControllerTypes.h) in its
// text 1562, and ClearFirmwareSelection when `typeChanged`, since a chosen
// firmware file belongs to a type.

class CControllerLink;

struct TypeDetection {
    int type = 0;              // the new ControllerType
    bool typeChanged = false;  // it differs from the type before
    // The model line the controller named, for its name: a PCI Express or Palvex2009
    // controller with the slide loader has the type of neither.
    int modelType = 0;
};

// Reads the controller's reply to "?version" (writable, zero-terminated; changed
// in place to upper case): sets ControllerType and FirmwareVersion (this may ask
// "\r?configse\r" over the link), clears the I/O-card flags for types without
// cards.
TypeDetection DetectControllerType(CControllerLink& link, char* reply);

struct BootLoaderDetection {
    TypeDetection detection;
    int result = 1;  // 0: a boot loader answered; 1: the answer was shorter than 12 characters
};

// Asks whether a boot loader answers on the open link (ESC) and sets
// ControllerType from its banner, or from its build date for the older loaders.
BootLoaderDetection DetectBootLoader(CControllerLink& link);
