/*
 * Chains the detection and feature calls on an open link and records the result in the shared
 * ControllerState.
 */
#include "velquin/operation/connect/ConnectionSteps.h"

#include "velquin/controller/ControllerDetection.h"
#include "velquin/controller/ControllerFeatures.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ReadAxisCount.h"

Identification IdentifyConnectedController(CControllerLink& link,
                                           const std::function<void(const TypeDetection&)>& typeDetected) {
    return IdentifyApplication(link, [&](char* reply) {
        const TypeDetection detection = DetectControllerType(link, reply);
        // Calling an empty std::function throws, hence the test.
        if (typeDetected) typeDetected(detection);
    });
}

void LearnFeaturesAndConnect(CControllerLink& link, bool bootLoader) {
    // Features come first, so that Connected is set only once this call has returned.
    ConfigureFeatures(link, bootLoader, ReadAxisCount);
    ControllerState.Connected = 1;
}
