/*
 * Turns correction tables into the text of a correction data file, and such a text into the
 * ordered steps that program it. Reading goes line by line through a small state machine: a header
 * section supplies the count, the data section of the same axis then uses it up, and a complete
 * table adds its save step. What is wrong with the text is noted as a fault while steps go on
 * being gathered, so a caller must look at the fault before it sends a step.
 */
#include "velquin/setup/etscorrection/CorrectionFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "velquin/settings/IniValueWriter.h"
#include "velquin/settings/EtsFileLines.h"

namespace {

constexpr char kLower[] = "xyza";

// Measures first, then writes: the first call returns the length, the second fills the string and
// puts its closing zero where the string has its own. An error or an empty result gives an empty
// string.
std::string Printf(const char* format, auto... args) {
    const int n = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

// The integer at the start of the text, as atoi reads it, held to the int range.
int IntegerOf(const std::string& text) {
    // strtoll stops at its own limits where atoi is undefined, so "3000000000" comes back as
    // 2147483647 after the clamp below.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number's text without its trailing blanks and its sign.
std::string_view Unsigned(std::string_view text) {
    // For blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
    // Blanks in front stay, and text with them fails the digit tests.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    return text;
}

// A sign, then digits: what "%+6d" and "%.0lf" write.
bool IsWholeNumber(std::string_view text) {
    text = Unsigned(text);
    return !text.empty() && text.size() <= 9 && std::ranges::all_of(text, IsDigit);  // more may not fit an int
}

// A sign, digits and at most one decimal point: what "%.12lf" writes, and what the
// controller reads (no "nan", no "inf", no decimal comma).
bool IsDecimalNumber(std::string_view text) {
    // "12." and ".5" pass, "." fails; in "1.2.3" the part after the first point is "2.3", whose
    // point is no digit, so it fails too.
    text = Unsigned(text);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    return !(whole.empty() && part.empty()) && std::ranges::all_of(whole, IsDigit) &&
           std::ranges::all_of(part, IsDigit);
}

// The section a key names: header 0..3, data 0..3, or none.
struct SectionOf {
    bool header = false;
    bool data = false;
    int axis = -1;
};

SectionOf FindSection(const std::string& key) {
    // Value lines have no bracket and leave here before a section name is built, which matters for
    // tables of thousands of lines.
    if (key.find('[') == std::string::npos) return {};
    for (int axis = 0; axis < kAxisCount; ++axis) {
        if (key.find(std::string("[CorrHeader\\") + kAxisLetters[axis] + "]") != std::string::npos)
            return {true, false, axis};
        if (key.find(std::string("[CorrData\\") + kAxisLetters[axis] + "]") != std::string::npos)
            return {false, true, axis};
    }
    return {};
}

class Planner {
public:
    // At most one step a line: a large table grows the steps once.
    Planner(int slot, std::string_view content) : slot_(slot) {
        plan_.steps.reserve(static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1);
    }

    void Line(const EtsFileLine& line) {
        const SectionOf section = FindSection(line.key);
        // Must run while state_, count_ and next_ still describe the table that ends here; any
        // bracketed line ends it, known section or not.
        if (line.key.find('[') != std::string::npos) EndTable();
        if (section.header || section.data) {
            ++plan_.sections;
            // Only the data section of the header's own axis takes the header up. After a header X
            // with CorrCount=2, a data section Y is a fault and clears headerAxis_, so Y gets a
            // count of 0 and its lines are skipped.
            if (section.header || section.axis != headerAxis_) EndHeader();
            if (section.header) {
                state_ = State::Header;
                headerAxis_ = section.axis;
                headerCount_ = 0;
            } else {
                state_ = State::Data;
                dataAxis_ = section.axis;
                count_ = headerAxis_ == section.axis ? headerCount_ : 0;
                next_ = 0;
                headerAxis_ = -1;  // the next table of the axis needs its own header
            }
            return;
        }
        if (line.key.find('[') != std::string::npos) {
            // headerAxis_ stays as it is: an unknown section between a header and its data section
            // does not part them.
            state_ = State::None;
            return;
        }
        if (state_ == State::Header) HeaderLine(line);
        if (state_ == State::Data) DataLine(line);
    }

    CorrectionPlan Plan() && {
        EndTable();
        EndHeader();
        return std::move(plan_);
    }

private:
    enum class State { None, Header, Data };

    static char Letter(int axis) { return kAxisLetters[axis]; }

    void Fault(std::string text) {
        // The first fault is kept, since later ones may only follow from it.
        if (plan_.fault.empty()) plan_.fault = std::move(text);
    }

    // A data section ends: its table must hold all its values.
    void EndTable() {
        // A full table has next_ at count_ + 1. With CorrCount=2 and two lines read, next_ is 2
        // and the fault says "holds 2 of its 3 values"; the sum is made in long long because
        // count_ can be the largest int.
        if (state_ == State::Data && count_ > 0 && next_ <= count_)
            Fault(Printf("the %c axis' table holds %d of its %lld values.", Letter(dataAxis_), next_,
                         static_cast<long long>(count_) + 1));
    }

    // A header with a count is left for anything but its axis' data section.
    void EndHeader() {
        if (headerAxis_ >= 0 && headerCount_ > 0)
            Fault(Printf("the %c axis' header has no [CorrData] section after it.", Letter(headerAxis_)));
        headerAxis_ = -1;
    }

    void Add(CorrectionStep::Kind kind, int axis, int index, std::string command) {
        plan_.steps.push_back({kind, axis, index, 0, std::move(command)});
    }

    // EtsNumber and EtsStageSN match no key here, so a file saved from one slot is programmed into
    // the slot the caller names.
    void HeaderLine(const EtsFileLine& line) {
        const int axis = headerAxis_;
        const char c = kLower[axis];
        const std::string& v = line.value;
        if ((line.key == "CorrScal" || line.key == "CorrDist") && !IsDecimalNumber(v))
            Fault(Printf("%s of the %c axis is no number: \"%s\".", line.key.c_str(), Letter(axis), v.c_str()));
        if (line.key == "CorrCount" && !IsWholeNumber(v))
            Fault(Printf("CorrCount of the %c axis is no whole number: \"%s\".", Letter(axis), v.c_str()));
        if (line.key == "CorrSN") Add(CorrectionStep::Kind::Header, axis, 0, "!corrsn " + v);
        static constexpr const char* kHeaderCommands[][2] = {
            {"CorrName", "!corrname"}, {"CorrDate", "!corrdate"}, {"CorrScal", "!corrscal"}, {"CorrDist", "!corrdist"}};
        for (const auto& [key, command] : kHeaderCommands)
            if (line.key == key) Add(CorrectionStep::Kind::Header, axis, 0, std::string(command) + " " + c + " " + v);
        if (line.key == "CorrCount") {
            headerCount_ = IntegerOf(v);
            Add(CorrectionStep::Kind::Count, axis, 0, "");
        }
    }

    void DataLine(const EtsFileLine& line) {
        if (count_ <= 0 || next_ > count_) return;
        const int axis = dataAxis_;
        if (!IsWholeNumber(line.key))
            Fault(Printf("value %d of the %c axis' table is no whole number the controller takes: \"%s\".", next_,
                         Letter(axis), line.key.c_str()));
        plan_.steps.push_back({CorrectionStep::Kind::Value, axis, next_, IntegerOf(line.key), {}});
        // CorrCount is the last index, so the save follows value number count_ + 1. For Y (axis 1)
        // the mask is 0x8 + (0x100 << 1) = 520.
        if (++next_ > count_)
            Add(CorrectionStep::Kind::Save, axis, count_,
                Printf("!etssave %d %d", slot_, kCorrSaveMask + (kCorrSaveAxisMask << axis)));
    }

    int slot_;
    CorrectionPlan plan_;
    State state_ = State::None;
    int headerAxis_ = -1;  // the header section just read, until its data section
    int headerCount_ = 0;
    int dataAxis_ = -1;
    int count_ = 0;
    int next_ = 0;
};

}  // namespace

std::string CorrectionFileText(int slot, const std::string& stageSerial, const std::vector<CorrectionTable>& tables) {
    std::string text;
    const auto line = [&text](const std::string& l) { text += l + "\r\n"; };
    for (const CorrectionTable& t : tables) {
        line("");
        line(std::string("[CorrHeader\\") + kAxisLetters[t.axis] + "]");
        line("EtsNumber=" + FormatIniNumber(slot, IniNumberFormat::Integer));
        line("EtsStageSN=" + stageSerial);
        line("CorrSN=" + t.serial);
        line("CorrName=" + t.name);
        line("CorrDate=" + t.date);
        line("CorrScal=" + FormatIniNumber(t.scale, IniNumberFormat::Real));
        line("CorrDist=" + FormatIniNumber(t.distance, IniNumberFormat::Real));
        // Made a double before the 1 is taken off: an empty table then gives -1 instead of a
        // wrapped unsigned number.
        line("CorrCount=" + FormatIniNumber(static_cast<double>(t.values.size()) - 1, IniNumberFormat::Integer));
        line("");
        line(std::string("[CorrData\\") + kAxisLetters[t.axis] + "]");
        for (int value : t.values) line(Printf("%+6d", value));
    }
    return text;
}

std::string CorrectionCommand(const CorrectionStep& step) {
    if (step.kind != CorrectionStep::Kind::Value) return step.command;
    return Printf("!corrdata %c %d %d", kLower[step.axis], step.index, step.value);
}

CorrectionPlan PlanCorrectionText(std::string_view content, int slot) {
    Planner planner(slot, content);
    ForEachEtsFileLine(content, [&planner](const EtsFileLine& line) { planner.Line(line); });
    return std::move(planner).Plan();
}
