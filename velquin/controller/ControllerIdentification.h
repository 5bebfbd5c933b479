#pragma once
// The Connect page's identification of the application firmware: "\r?version\r",
// and for old controllers "\r?ver\r". The page keeps Busy, the boot-loader branch
// (DetectBootLoader, ControllerDetection.h) and the information line 1063.

#include <functional>
#include <string>

class CControllerLink;

struct Identification {
    int result = 0;        // 0: identified; else the failed "?ver" exchange's result
    std::string infoLine;  // for the main window's information line: the reply, or "-"
};

// detectType runs the type detection on a "?version" reply longer than 20
// characters: the Firmware Update page's DetectControllerType, which also shows
// the model. A controller that answers only "?ver" gets ControllerType 1; one that
// answers neither loses bit 0 of ControllerType; both get FirmwareVersion 1.0.
Identification IdentifyApplication(CControllerLink& link, const std::function<void(char* reply)>& detectType);
