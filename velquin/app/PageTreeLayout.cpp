#include "velquin/app/PageTreeLayout.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/trayvance/TrayvanceTransfer.h"

#include <algorithm>

namespace {

constexpr int kIoCardModelBit = 0x100;
constexpr double kEtsOptionFirmware = 1.464;

// ETS slot 0 has option data on the 0x100 model line; slots 1 to 3 also on 0x1000
// and 0x10000 controllers.
bool EtsOptionCondition(const PageTreeConditions& c, int etsSlot) {
    const int bits = etsSlot == 0 ? 0x100 : 0x11100;
    return (c.ControllerType & bits) != 0 || c.ServiceMode != 0;
}

class TreeBuilder {
public:
    void Add(int slot, int parent) { m_items.push_back({slot, parent, parent == kTreeRoot, false}); }
    void Expand(int slot) {
        auto item =
            std::find_if(m_items.begin(), m_items.end(), [slot](const TreeSlotItem& i) { return i.slot == slot; });
        if (item != m_items.end()) item->expanded = true;
    }
    std::vector<TreeSlotItem> Take() { return std::move(m_items); }

private:
    std::vector<TreeSlotItem> m_items;
};

}  // namespace

std::vector<TreeSlotItem> LayOutPageTree(const PageTreeConditions& c) {
    TreeBuilder tree;
    const bool ioModel = (c.ControllerType & kIoCardModelBit) != 0;

    // Commands
    tree.Add(0, kTreeRoot);
    for (int slot = 1; slot <= 4; ++slot) tree.Add(slot, 0);
    const bool io1 = ioModel && c.Io1Card;
    const bool multiIo = ioModel && c.MultiIoCard;
    if (io1) tree.Add(7, 0);
    if (multiIo) tree.Add(8, 0);
    if (!io1 && !multiIo) tree.Add(6, 0);
    if (c.TriggerFeature) tree.Add(9, 0);
    if (c.SnapshotFeature) tree.Add(10, 0);
    tree.Expand(0);

    // Setup: axes with their limit switches below each axis item
    tree.Add(11, kTreeRoot);
    tree.Add(12, 11);
    const int axes = std::clamp(c.AxisCount, 0, 4);
    for (int axis = 0; axis < axes; ++axis) tree.Add(13 + axis, 12);
    for (int axis = 0; axis < axes; ++axis) tree.Add(17 + axis, 13 + axis);
    tree.Add(21, 11);
    if (c.EncoderKind) tree.Add(22, 11);
    tree.Add(23, 11);
    if (c.ControllerType != 1 && c.Io1Card) tree.Add(24, 11);
    if (c.ControllerType != 1 && c.MultiIoCard) tree.Add(25, 11);
    if (c.ControllerType == kSlideLoaderType) tree.Add(26, 11);

    if (c.EtsPresentMask & 0xF) {
        tree.Add(27, 11);
        for (int ets = 0; ets < 4; ++ets) {
            if (!(c.EtsPresentMask & (1 << ets))) continue;
            tree.Add(28 + ets, 27);
            if (!EtsOptionCondition(c, ets)) continue;
            if (c.FirmwareVersion >= kEtsOptionFirmware) {
                tree.Add(32 + ets, 28 + ets);
                if (c.EtsHasOptionData[ets]) tree.Expand(28 + ets);
            }
            if (c.ServiceMode) tree.Add(36 + ets, 28 + ets);
        }
    }

    tree.Add(40, 11);
    tree.Add(41, 40);
    tree.Add(42, 40);
    for (int slot = kFirstFunctionKeySlot; slot <= kLastFunctionKeySlot; ++slot) tree.Add(slot, 42);
    tree.Add(54, 11);

    if (c.ServiceMode || c.FirmwarePageUnlocked) tree.Add(55, kTreeRoot);
    tree.Expand(11);
    tree.Expand(12);
    tree.Expand(27);

    // Diagnosis
    tree.Add(56, kTreeRoot);
    tree.Add(57, 56);
    if (c.EncoderKind) tree.Add(58, 56);
    tree.Expand(56);
    if (c.ServiceMode || c.ScopePageUnlocked) tree.Add(59, 56);

    tree.Add(kConnectSlot, kTreeRoot);
    tree.Add(61, kTreeRoot);
    return tree.Take();
}

PageTreeConditions CurrentPageTreeConditions() {
    const ControllerStateRecord& s = ControllerState;
    PageTreeConditions c;
    c.ControllerType = s.ControllerType;
    c.Io1Card = s.Io1Card;
    c.MultiIoCard = s.MultiIoCard;
    c.TriggerFeature = s.TriggerFeature;
    c.SnapshotFeature = s.SnapshotFeature;
    c.AxisCount = s.AxisCount;
    c.EncoderKind = s.EncoderKind;
    c.EtsPresentMask = s.EtsPresentMask;
    c.FirmwareVersion = s.FirmwareVersion;
    c.ServiceMode = ProgramSettings.ServiceMode;
    c.FirmwarePageUnlocked = s.FirmwarePageUnlocked;
    c.ScopePageUnlocked = s.ScopePageUnlocked;
    for (int ets = 0; ets < 4; ++ets) {
        const int* use = EtsSettings.Use[ets];
        const int* present = EtsSettings.SlotInfo[ets].EtsOpt;
        c.EtsHasOptionData[ets] = use[0] || use[1] || use[2] || present[0] || present[1] || present[2] || present[3];
    }
    return c;
}

bool IsFolderSlot(int slot) { return slot == 0 || slot == 11 || slot == 12 || slot == 27 || slot == 42 || slot == 56; }
