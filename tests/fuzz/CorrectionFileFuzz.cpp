// libFuzzer target: the correction data file reader on any bytes.
// Input: a first byte; when it is even the rest is the file's text as it is, else
// the rest describes correction tables whose file is written first. Checks: no
// crash; every command is one line of bounded length; values go out only in whole
// runs from index 0 and a save follows exactly the values 0..count of its axis's
// table; and a written file's tables are programmed value for value and saved.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "velquin/setup/etscorrection/CorrectionFile.h"

namespace {

constexpr std::size_t kMaxCommand = 80;
constexpr int kSlot = 2;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "correction file: %s\n", what);
        std::abort();
    }
}

// Tables described by the bytes: per table an axis byte, a length byte and two bytes per value.
std::vector<CorrectionTable> Tables(const std::uint8_t* data, std::size_t size) {
    std::vector<CorrectionTable> tables;
    std::size_t at = 0;
    const auto next = [&] { return at < size ? data[at++] : 0; };
    bool used[kAxisCount] = {};
    while (at < size) {
        CorrectionTable t;
        t.axis = next() % kAxisCount;
        const int count = 2 + next() % 40;
        for (int i = 0; i < count; ++i) t.values.push_back(static_cast<std::int16_t>(next() << 8 | next()) * 7);
        t.name = "n" + std::to_string(t.axis);
        t.scale = next() / 8.0;
        if (used[t.axis]) continue;
        used[t.axis] = true;
        tables.push_back(t);
    }
    return tables;
}

void CheckSteps(const CorrectionPlan& plan) {
    int runAxis = -1;
    int runNext = 0;
    for (const CorrectionStep& step : plan.steps) {
        const std::string command = CorrectionCommand(step);
        Check(command.size() <= kMaxCommand, "a command is too long");
        Check(command.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, "a command holds a line end");
        Check(step.axis >= 0 && step.axis < kAxisCount, "a step without an axis");
        if (step.kind == CorrectionStep::Kind::Value) {
            if (step.index == 0) {
                runAxis = step.axis;
                runNext = 0;
            }
            Check(step.axis == runAxis && step.index == runNext, "a value out of its table's order");
            ++runNext;
        } else if (step.kind == CorrectionStep::Kind::Save) {
            Check(step.axis == runAxis && step.index == runNext - 1 && step.index > 0,
                  "a save without exactly its table's values before it");
            runAxis = -1;
        } else {
            runAxis = -1;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        CheckSteps(PlanCorrectionText(std::string(reinterpret_cast<const char*>(data + 1), size - 1), kSlot));
        return 0;
    }
    const std::vector<CorrectionTable> tables = Tables(data + 1, size - 1);
    const CorrectionPlan plan = PlanCorrectionText(CorrectionFileText(kSlot, "12345678", tables), kSlot);
    CheckSteps(plan);
    Check(plan.sections == 2 * static_cast<int>(tables.size()), "sections lost");
    std::size_t step = 0;
    for (const CorrectionTable& t : tables) {
        for (std::size_t i = 0; i < t.values.size(); ++i) {
            while (step < plan.steps.size() && plan.steps[step].kind != CorrectionStep::Kind::Value) ++step;
            Check(step < plan.steps.size(), "a value was not sent");
            const std::string expected = "!corrdata " + std::string(1, "xyza"[t.axis]) + " " + std::to_string(i) + " " +
                                         std::to_string(t.values[i]);
            Check(CorrectionCommand(plan.steps[step]) == expected, "a value was sent otherwise");
            ++step;
        }
        Check(step < plan.steps.size() && plan.steps[step].kind == CorrectionStep::Kind::Save, "a table was not saved");
        ++step;
    }
    return 0;
}
