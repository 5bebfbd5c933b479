#pragma once
// Which of the page tree's 62 slots exist, under which parent and in which order,
// for a given controller, service mode and unlock keys. Plain data, no window:
// CMainDlg::BuildPageTree inserts what this gives.

#include "velquin/page/TreeSlots.h"

#include <vector>

inline constexpr int kTreeRoot = -1;  // parent of the root items

// What decides the tree.
struct PageTreeConditions {
    int ControllerType = 0;
    int Io1Card = 0;
    int MultiIoCard = 0;
    int TriggerFeature = 0;
    int SnapshotFeature = 0;
    int AxisCount = 4;
    int EncoderKind = 2;
    int EtsPresentMask = 0;
    double FirmwareVersion = 9.99;
    int ServiceMode = 0;
    int FirmwarePageUnlocked = 0;
    int ScopePageUnlocked = 0;
    bool EtsHasOptionData[4] = {};  // an ETS slot whose item opens to show its option item
};

// One tree item, in insertion order (each appended at the end of its parent).
struct TreeSlotItem {
    int slot;
    int parent;  // a slot, or kTreeRoot
    bool bold;   // the root items
    bool expanded;
};

std::vector<TreeSlotItem> LayOutPageTree(const PageTreeConditions& conditions);

// The conditions of the program now: ControllerState, ProgramSettings, EtsSettings.
PageTreeConditions CurrentPageTreeConditions();

// Folder slots expand on selection and show no page.
bool IsFolderSlot(int slot);
