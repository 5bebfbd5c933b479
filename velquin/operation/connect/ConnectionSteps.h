#pragma once
// The connection sequence's steps that learn what the controller on a newly opened
// application link is. The Connect page runs them between its own control updates;
// they are everything the program learns of the controller on connecting.

#include <functional>

#include "velquin/controller/ControllerDetection.h"
#include "velquin/controller/ControllerIdentification.h"

class CControllerLink;

// Type and firmware: IdentifyApplication with the type detection (DetectControllerType).
// typeDetected (may be empty) gets each detection, for the page to name the model.
Identification IdentifyConnectedController(CControllerLink& link,
                                           const std::function<void(const TypeDetection&)>& typeDetected);

// The features (ConfigureFeatures with the settings transfer's ReadAxisCount; none
// read for a boot loader), after which the controller counts as connected.
void LearnFeaturesAndConnect(CControllerLink& link, bool bootLoader);
