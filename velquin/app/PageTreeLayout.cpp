/*
 * Turns a set of conditions into the ordered item list of the page tree. CurrentPageTreeConditions
 * copies the conditions out of the global state, and LayOutPageTree runs them through a
 * TreeBuilder that appends items and marks some as expanded. The order of the calls is the result:
 * siblings show in the order they are added, and a parent has to be added before its children and
 * before it is expanded.
 */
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
    // 0x11100 is 0x10000, 0x1000 and 0x100 together. A controller of type 0x1000 therefore fails
    // for slot 0 and passes for slots 1 to 3, while service mode passes for any slot and type.
    const int bits = etsSlot == 0 ? 0x100 : 0x11100;
    return (c.ControllerType & bits) != 0 || c.ServiceMode != 0;
}

// Collects the items in call order. It checks neither for duplicates nor for a missing parent, so
// the caller has to keep both right.
class TreeBuilder {
public:
    void Add(int slot, int parent) { m_items.push_back({slot, parent, parent == kTreeRoot, false}); }
    // Marks the first item with this slot. A slot that was not added is ignored, so a caller may
    // expand a folder that the conditions left out.
    void Expand(int slot) {
        auto item =
            std::find_if(m_items.begin(), m_items.end(), [slot](const TreeSlotItem& i) { return i.slot == slot; });
        if (item != m_items.end()) item->expanded = true;
    }
    // Moves the list out, so it has to be the last call on the builder.
    std::vector<TreeSlotItem> Take() { return std::move(m_items); }

private:
    std::vector<TreeSlotItem> m_items;
};

}  // namespace

std::vector<TreeSlotItem> LayOutPageTree(const PageTreeConditions& c) {
    TreeBuilder tree;
    const bool ioModel = (c.ControllerType & kIoCardModelBit) != 0;

    // Commands
    tree.Add(kCommandsFolderSlot, kTreeRoot);
    for (int slot : {kManualMoveSlot, kTerminalSlot, kMeanderSlot, kPositionListSlot})
        tree.Add(slot, kCommandsFolderSlot);
    const bool io1 = ioModel && c.Io1Card;
    const bool multiIo = ioModel && c.MultiIoCard;
    if (io1) tree.Add(kIo1Slot, kCommandsFolderSlot);
    if (multiIo) tree.Add(kMultiIoSlot, kCommandsFolderSlot);
    // The plain I/O item stands in when neither card's item was added; with both cards present,
    // both of their items show and this one does not.
    if (!io1 && !multiIo) tree.Add(kIoSlot, kCommandsFolderSlot);
    if (c.TriggerFeature) tree.Add(kTriggerSlot, kCommandsFolderSlot);
    if (c.SnapshotFeature) tree.Add(kSnapshotSlot, kCommandsFolderSlot);
    tree.Expand(kCommandsFolderSlot);

    // Setup: axes with their limit switches below each axis item
    tree.Add(kSetupFolderSlot, kTreeRoot);
    tree.Add(kAxesFolderSlot, kSetupFolderSlot);
    // The count comes from the controller. Clamping keeps the slot sums below within four axes: 7
    // gives four axis items, -1 gives none.
    const int axes = std::clamp(c.AxisCount, 0, 4);
    for (int axis = 0; axis < axes; ++axis) tree.Add(kFirstAxisSlot + axis, kAxesFolderSlot);
    for (int axis = 0; axis < axes; ++axis) tree.Add(kFirstLimitSwitchSlot + axis, kFirstAxisSlot + axis);
    tree.Add(kHdiParametersSlot, kSetupFolderSlot);
    if (c.EncoderKind) tree.Add(kClosedLoopSlot, kSetupFolderSlot);
    tree.Add(kIoSetupSlot, kSetupFolderSlot);
    // The setup items test for a type other than 1, not for the 0x100 bit as the items under
    // Commands do. A 0x1000 controller with Io1Card set gets this item but still the plain I/O
    // item above.
    if (c.ControllerType != 1 && c.Io1Card) tree.Add(kIo1SetupSlot, kSetupFolderSlot);
    if (c.ControllerType != 1 && c.MultiIoCard) tree.Add(kMultiIoSetupSlot, kSetupFolderSlot);
    if (c.ControllerType == kSlideLoaderType) tree.Add(kTrayvanceSlot, kSetupFolderSlot);

    // The low four bits stand for ETS slots 0 to 3. A mask of 5 gives the folder with slots 0 and
    // 2; a mask of 0 leaves out the folder too.
    if (c.EtsPresentMask & 0xF) {
        tree.Add(kEtsFolderSlot, kSetupFolderSlot);
        for (int ets = 0; ets < 4; ++ets) {
            if (!(c.EtsPresentMask & (1 << ets))) continue;
            const int etsSlot = kFirstEtsSlot + ets;
            tree.Add(etsSlot, kEtsFolderSlot);
            if (!EtsOptionCondition(c, ets)) continue;
            if (c.FirmwareVersion >= kEtsOptionFirmware) {
                tree.Add(kFirstEtsOptionSlot + ets, etsSlot);
                if (c.EtsHasOptionData[ets]) tree.Expand(etsSlot);
            }
            // Independent of the firmware version. Service mode by itself satisfies
            // EtsOptionCondition, so in service mode each ETS slot that is present gets this item.
            if (c.ServiceMode) tree.Add(kFirstEtsCorrectionSlot + ets, etsSlot);
        }
    }

    tree.Add(kVelquinSlot, kSetupFolderSlot);
    tree.Add(kProgramSettingsSlot, kVelquinSlot);
    tree.Add(kFunctionKeysFolderSlot, kVelquinSlot);
    for (int slot = kFirstFunctionKeySlot; slot <= kLastFunctionKeySlot; ++slot)
        tree.Add(slot, kFunctionKeysFolderSlot);
    tree.Add(kSyncSlot, kSetupFolderSlot);

    if (c.ServiceMode || c.FirmwarePageUnlocked) tree.Add(kFirmwareUpdateSlot, kTreeRoot);
    tree.Expand(kSetupFolderSlot);
    tree.Expand(kAxesFolderSlot);
    // The ETS folder may not exist here; Expand then does nothing.
    tree.Expand(kEtsFolderSlot);

    // Diagnosis
    tree.Add(kDiagnosisFolderSlot, kTreeRoot);
    tree.Add(kHdiDevicesSlot, kDiagnosisFolderSlot);
    if (c.EncoderKind) tree.Add(kEncoderScopeSlot, kDiagnosisFolderSlot);
    tree.Expand(kDiagnosisFolderSlot);
    if (c.ServiceMode || c.ScopePageUnlocked) tree.Add(kMoveScopeSlot, kDiagnosisFolderSlot);

    tree.Add(kConnectSlot, kTreeRoot);
    tree.Add(kInfoSlot, kTreeRoot);
    return tree.Take();
}

// Takes a copy, so that one layout works from one set of values even if the controller state
// changes while the tree is built.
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
        // One nonzero value among the three Use entries or the four EtsOpt entries is enough to
        // open the slot's item.
        c.EtsHasOptionData[ets] = use[0] || use[1] || use[2] || present[0] || present[1] || present[2] || present[3];
    }
    return c;
}

// kVelquinSlot has children in the tree but is not in this list, so the answer for it is false.
bool IsFolderSlot(int slot) {
    return slot == kCommandsFolderSlot || slot == kSetupFolderSlot || slot == kAxesFolderSlot ||
           slot == kEtsFolderSlot || slot == kFunctionKeysFolderSlot || slot == kDiagnosisFolderSlot;
}
