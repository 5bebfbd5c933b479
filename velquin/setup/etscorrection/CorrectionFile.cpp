#include "velquin/setup/etscorrection/CorrectionFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "velquin/settings/IniValueWriter.h"
#include "velquin/settings/EtsFileLines.h"

namespace {

constexpr char kLower[] = "xyza";

std::string Printf(const char* format, auto... args) {
    const int n = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

// The integer at the start of the text, as atoi reads it, held to the int range.
int IntegerOf(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The section a key names: header 0..3, data 0..3, or none.
struct SectionOf {
    bool header = false;
    bool data = false;
    int axis = -1;
};

SectionOf FindSection(const std::string& key) {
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
        if (section.header || section.data) {
            ++plan_.sections;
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
            state_ = State::None;
            return;
        }
        if (state_ == State::Header) HeaderLine(line);
        if (state_ == State::Data) DataLine(line);
    }

    CorrectionPlan Plan() && { return std::move(plan_); }

private:
    enum class State { None, Header, Data };

    void Add(CorrectionStep::Kind kind, int axis, int index, std::string command) {
        plan_.steps.push_back({kind, axis, index, 0, std::move(command)});
    }

    void HeaderLine(const EtsFileLine& line) {
        const int axis = headerAxis_;
        const char c = kLower[axis];
        const std::string& v = line.value;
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
        plan_.steps.push_back({CorrectionStep::Kind::Value, axis, next_, IntegerOf(line.key), {}});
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
