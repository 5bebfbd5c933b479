#pragma once
// The correction data file (".cor"): per axis with a table a header section
// ("[CorrHeader\X]": slot, stage serial number, the table's serial number, name,
// date, scale, distance and CorrCount, its last index) and a data section
// ("[CorrData\X]": CorrCount + 1 values, one per line). UI-free: the text is made
// from tables and read into the controller commands that program it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "velquin/settings/AxisSettings.h"

// Four tables of 10,000 values take some 400 KB: a file far larger is no correction
// data, and is refused unread.
inline constexpr std::size_t kMaxCorrectionFileBytes = 16 << 20;

inline constexpr int kCorrSaveMask = 0x8;        // correction tables
inline constexpr int kCorrSaveAxisMask = 0x100;  // << axis

// One axis' table as the controller holds it.
struct CorrectionTable {
    int axis = 0;  // 0..3
    std::string serial;
    std::string name;
    std::string date;
    double scale = 0;
    double distance = 0;
    std::vector<int> values;  // indices 0..CorrCount
};

// The file's text: an empty line before each table's sections, so a file with a
// table begins with one and a file without tables is empty.
std::string CorrectionFileText(int slot, const std::string& stageSerial, const std::vector<CorrectionTable>& tables);

// What reading a file asks of the controller, in order.
struct CorrectionStep {
    enum class Kind {
        Header,  // a header value: command, sent as it is
        Count,   // an axis' CorrCount was read: its count is 0 until it is saved
        Value,   // one value of the axis' table at index
        Save,    // the axis' table is complete: command is "!etssave" of the slot with its mask; index = CorrCount
    };
    Kind kind;
    int axis;
    int index;
    int value = 0;        // Value
    std::string command;  // Header and Save, without the closing CR
};

// The step's command without the closing CR; empty for Count. A table's values
// are many, so their commands are made only when they are sent.
std::string CorrectionCommand(const CorrectionStep& step);

struct CorrectionPlan {
    int sections = 0;  // header and data section lines; 0: no correction data file
    std::vector<CorrectionStep> steps;
    // Why the file is not whole, for the user; empty when it is. A file that is not
    // whole must send nothing: its headers would replace the controller's, and a
    // cut table leaves it without one.
    std::string fault;
};

// A data section takes values only after the header section of its own axis with a
// CorrCount above 0; each section starts counting afresh, so values never go to the
// indices of an earlier table. Lines after a table's last index are left out. The
// file is whole when CorrScal and CorrDist are decimal numbers, CorrCount and every
// value whole numbers, and every table with a count holds all its values.
CorrectionPlan PlanCorrectionText(std::string_view content, int slot);
