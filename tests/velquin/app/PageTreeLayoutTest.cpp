// Which slots the page tree holds for a controller, service mode and unlock keys: the
// layout is a pure function of its conditions record, which the cases fill in; the
// tree's own tests reach a controller through the connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "velquin/app/PageTreeLayout.h"

namespace {

// Sorting leaves the layout's order out of these comparisons; the test on parents and order covers
// that. Duplicates are kept, so a slot laid out twice makes the lists differ.
std::vector<int> Slots(const PageTreeConditions& conditions) {
    std::vector<int> slots;
    for (const TreeSlotItem& item : LayOutPageTree(conditions)) slots.push_back(item.slot);
    std::sort(slots.begin(), slots.end());
    return slots;
}

// The slots every tree has: commands, setup without optional items, function keys,
// diagnosis, Connect and Info.
std::vector<int> Always() {
    // Slot 6 is not in this list because 7 and 8 can take its place, and 55 and 59 are not because
    // they need service mode or an unlock key.
    std::vector<int> slots = {0, 1, 2, 3, 4, 11, 12, 21, 23, 40, 41, 42, 54, 56, 57, 60, 61};
    for (int slot = 43; slot <= 53; ++slot) slots.push_back(slot);
    return slots;
}

// The base list is taken by value, so each case extends its own copy. The result is sorted to
// match what Slots() returns.
std::vector<int> With(std::vector<int> slots, std::initializer_list<int> more) {
    slots.insert(slots.end(), more);
    std::sort(slots.begin(), slots.end());
    return slots;
}

struct TreeCase {
    const char* name;
    PageTreeConditions conditions;
    std::vector<int> slots;
};

// A default record stands for the program before any connection; the first case shows that this
// means four axes and an encoder, not an empty tree.
PageTreeConditions Unconnected() { return {}; }

// Only type and firmware are set. The other conditions keep their unconnected defaults, so the
// four axes remain unless a test changes them.
PageTreeConditions Controller(int type, double firmware) {
    PageTreeConditions c;
    c.ControllerType = type;
    c.FirmwareVersion = firmware;
    return c;
}

}  // namespace

TEST(PageTreeLayout, SlotsFollowTheControllerAndTheProgramState) {
    // Every case starts from a fresh default record and states only what differs, so no case
    // depends on the one before it. The auto parameter lets each pass its own lambda.
    auto c = [](auto change) {
        PageTreeConditions conditions = Unconnected();
        change(conditions);
        return conditions;
    };
    // Many cases set AxisCount and EncoderKind to 0. This takes out slots 13 to 20, 22 and 58 and
    // leaves the slots the case is about.
    const std::vector<TreeCase> cases = {
        {"unconnected: four axes, closed loop and encoder, no ETS", Unconnected(),
         With(Always(), {6, 13, 14, 15, 16, 17, 18, 19, 20, 22, 58})},
        {"two axes, no encoders", c([](auto& x) {
             // Two axes leave 13 and 14 of the axis slots and 17 and 18 of the limit switch slots;
             // EncoderKind 0 removes 22 and 58.
             x.AxisCount = 2;
             x.EncoderKind = 0;
         }),
         With(Always(), {6, 13, 14, 17, 18})},
        {"no axes reported", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
         }),
         With(Always(), {6})},
        {"trigger and snapshot", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             x.TriggerFeature = 1;
             x.SnapshotFeature = 1;
         }),
         With(Always(), {6, 9, 10})},
        {"I/O model with both cards replaces I/O", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             // It takes the type and the cards together to replace slot 6 by 7 and 8: type 0x100
             // without cards, in an ETS case below, keeps 6. The cards also bring their setup
             // slots, 24 and 25.
             x.ControllerType = 0x100;
             x.Io1Card = 1;
             x.MultiIoCard = 1;
         }),
         With(Always(), {7, 8, 24, 25})},
        {"cards without the I/O model keep I/O", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             x.ControllerType = 0x200;
             x.Io1Card = 1;
         }),
         With(Always(), {6, 24})},
        {"type 1 has no card setup", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             // The same two cards as in the 0x100 case, yet with type 1 neither 24 nor 25 appears.
             x.ControllerType = 1;
             x.Io1Card = 1;
             x.MultiIoCard = 1;
         }),
         With(Always(), {6})},
        {"slide loader", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             x.ControllerType = 0x500;
         }),
         With(Always(), {6, 26})},
        {"ETS slots 0 and 2 on a plain controller", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             // Bit n stands for ETS slot n and gives tree slot 28 + n: bits 0 and 2 give 28 and
             // 30. Slot 27, their parent, is there as soon as one bit is set.
             x.EtsPresentMask = 0b0101;
         }),
         With(Always(), {6, 27, 28, 30})},
        {"ETS option for slot 0 on the 0x100 line only", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             x.ControllerType = 0x100;
             x.EtsPresentMask = 0b0011;
             // The lowest firmware that has the option slots 32 + n; the case with 1.4639 further
             // down sits just below the limit and gets none.
             x.FirmwareVersion = 1.464;
         }),
         With(Always(), {6, 27, 28, 29, 32, 33})},
        {"ETS option for slots 1 to 3 with 0x1000", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             // With this type ETS slot 0 gets no option slot: both bits are set, but only 33
             // appears and 32 does not.
             x.ControllerType = 0x1000;
             x.EtsPresentMask = 0b0011;
             x.FirmwareVersion = 1.5;
         }),
         With(Always(), {6, 27, 28, 29, 33})},
        {"ETS option for slots 1 to 3 with 0x10000", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             x.ControllerType = 0x10000;
             x.EtsPresentMask = 0b1000;
             x.FirmwareVersion = 1.5;
         }),
         With(Always(), {6, 27, 31, 35})},
        {"no ETS option below firmware 1.464", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             x.ControllerType = 0x100;
             x.EtsPresentMask = 0b0001;
             x.FirmwareVersion = 1.4639;
         }),
         With(Always(), {6, 27, 28})},
        {"service mode: firmware, scope, ETS option and correction", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             // Service mode brings in 55 and 59 and, for the ETS in bit 2, the correction slot 36
             // + 2 = 38. The ETS cases without service mode have no slot from 36 to 39.
             x.ServiceMode = 1;
             x.EtsPresentMask = 0b0100;
             x.FirmwareVersion = 1.2;
         }),
         With(Always(), {6, 27, 30, 38, 55, 59})},
        {"unlocked firmware and scope pages", c([](auto& x) {
             x.AxisCount = 0;
             x.EncoderKind = 0;
             // The two unlocks give 55 and 59 while ServiceMode stays 0.
             x.FirmwarePageUnlocked = 1;
             x.ScopePageUnlocked = 1;
         }),
         With(Always(), {6, 55, 59})},
        {"offline mode", c([](auto& x) {
             // The assignment replaces the whole record, so it has to come before the other
             // changes. It also leaves AxisCount at its default, hence slots 13 to 20.
             x = Controller(0x500, 9.99);
             x.EncoderKind = 8;
             x.TriggerFeature = 1;
             x.SnapshotFeature = 1;
             x.Io1Card = 1;
             x.MultiIoCard = 1;
             // 15 sets all four bits, which gives 28 to 31 and the options 32 to 35; without
             // service mode there are no correction slots.
             x.EtsPresentMask = 15;
         }),
         With(Always(),
              {7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 58})},
    };
    for (const TreeCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Slots(test.conditions), test.slots);
    }
}

// Compares the sequence as it comes from the layout, unsorted, so a changed order fails even when
// the set of slots is right.
TEST(PageTreeLayout, ItemsHangUnderTheirParentsInTheOrderShown) {
    PageTreeConditions c = Controller(0x100, 1.5);
    c.Io1Card = 1;
    c.MultiIoCard = 1;
    c.TriggerFeature = 1;
    c.EtsPresentMask = 0b0001;
    c.ServiceMode = 1;
    c.EtsHasOptionData[0] = true;
    std::vector<std::string> shown;
    // Each item becomes one short text: slot, "<", parent, then "b" for bold and "+" for expanded.
    // "12<11+" is slot 12 under 11, expanded and not bold; a root item has parent -1, as in
    // "0<-1b+".
    for (const TreeSlotItem& item : LayOutPageTree(c))
        shown.push_back(std::to_string(item.slot) + "<" + std::to_string(item.parent) + (item.bold ? "b" : "") +
                        (item.expanded ? "+" : ""));
    // A parent comes before its children, but the list is not depth-first: all four axes, 13 to
    // 16, precede their limit switch items, 17 to 20.
    const std::vector<std::string> expected = {
        "0<-1b+", "1<0",   "2<0",    "3<0",     "4<0",    "7<0",   "8<0",   "9<0",    "11<-1b+", "12<11+",
        "13<12",  "14<12", "15<12",  "16<12",   "17<13",  "18<14", "19<15", "20<16",  "21<11",   "22<11",
        "23<11",  "24<11", "25<11",  "27<11+",  "28<27+", "32<28", "36<28", "40<11",  "41<40",   "42<40",
        "43<42",  "44<42", "45<42",  "46<42",   "47<42",  "48<42", "49<42", "50<42",  "51<42",   "52<42",
        "53<42",  "54<11", "55<-1b", "56<-1b+", "57<56",  "58<56", "59<56", "60<-1b", "61<-1b"};
    EXPECT_EQ(shown, expected);
}
