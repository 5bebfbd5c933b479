/*
 * Turns the description of a simulated controller into the configuration the simulation uses. The
 * model name is looked up in a fixed table to get a family, the family settles the base feature
 * bits, and the fitted options then add theirs. An unlisted name still gets a family, and an axis
 * count outside 1 to 4 is clamped.
 */
#include "fenlo/ControllerConfig.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace fenlo::sim {
namespace {

struct FamilyName {
    std::string_view model;
    ModelFamily family;
};

constexpr std::array kFamilies = {
    FamilyName{"FENLO-PCI", ModelFamily::Pci},
    FamilyName{"FENLO-PCI-S", ModelFamily::Pci},
    FamilyName{"FENLO-VQ", ModelFamily::Pci},
    FamilyName{"FENLO-VQ-S", ModelFamily::Pci},
    FamilyName{"FENLO-PCIE", ModelFamily::PciExpress},
    FamilyName{"FENLO-PCI-E", ModelFamily::PciExpress},
    FamilyName{"FENLO-VQE", ModelFamily::PciExpress},
    FamilyName{"FENLO-VQ-E", ModelFamily::PciExpress},
    FamilyName{"FENLO-PALVEX2009", ModelFamily::Palvex2009},
    FamilyName{"FENLO-RQ", ModelFamily::Compact},
    FamilyName{"FENLO-RQ-LUN", ModelFamily::Compact},
    FamilyName{"FENLO-RQ-PAV", ModelFamily::Compact},
    FamilyName{"FENLO-C", ModelFamily::Compact},
    FamilyName{"FENLO-GRELK", ModelFamily::Compact},
    FamilyName{"FENLO-MINI", ModelFamily::Mini},
    FamilyName{"FENLO-MINI-RQ", ModelFamily::Mini},
    FamilyName{"FENLO-QDX", ModelFamily::Dramel},
    FamilyName{"FENLO-QDY", ModelFamily::Dramel},
    FamilyName{"FENLO-I", ModelFamily::Ostrel},
    FamilyName{"FENLO-IXW", ModelFamily::Ostrel},
};

}  // namespace

// Matches whole names regardless of case; an unlisted name falls back to PciExpress, and only an
// empty one gives Old.
ModelFamily FamilyOf(std::string_view model) {
    if (model.empty()) return ModelFamily::Old;
    std::string upper;
    for (char c : model) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The table has no names with this suffix, so "fenlo-vq-s-kvt" is looked up as "FENLO-VQ-S"
    // and gives Pci.
    if (upper.ends_with("-KVT")) upper.resize(upper.size() - 4);
    const auto it =
        std::find_if(kFamilies.begin(), kFamilies.end(), [&](const FamilyName& f) { return f.model == upper; });
    return it == kFamilies.end() ? ModelFamily::PciExpress : it->family;
}

ControllerConfig ConfigFromSpec(const win32::SimulatedControllerSpec& spec) {
    ControllerConfig config;
    config.model = spec.model;
    config.firmware = spec.firmware;
    config.axis_count = std::clamp(spec.axis_count, 1, 4);
    const ModelFamily family = FamilyOf(spec.model);
    if (family == ModelFamily::PciExpress || family == ModelFamily::Palvex2009) config.features |= 0x10000;
    // Drops any default bits too, so it must stay ahead of the option bits below, which an Old
    // controller can still gain.
    if (family == ModelFamily::Old) config.features = 0;
    if (spec.multi_io_card) config.features |= 0x20000;
    // Each character is one decimal digit: "02" yields slots 0 and 2.
    for (char slot : spec.ets_slots) config.ets_slots.push_back(slot - '0');
    if (!config.ets_slots.empty()) config.features |= 0x80000;
    config.slide_loader = spec.slide_loader;
    config.hang_after_calls = spec.hang_after_calls;
    config.stop_error = spec.stop_error;
    return config;
}

}  // namespace fenlo::sim
