// JSON Lines requests and answers for the rotekar-calc tests, and the table row that runs one
// batch and compares what comes back.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "run_process.h"
#include "sheet.h"

namespace rotekar::test {

using Json = nlohmann::ordered_json;

inline const std::vector<std::string> Russian{"LANG=ru_RU.UTF-8"};

// The documented field names, laid out as a sheet: a line per run, Vo1;Fo1;Vo2;Fo2;Vo3;Fo3.
inline const std::array<std::array<std::string, SheetColumns>, RunCount> FieldNames{
    {{"EditV10", "EditF10", "EditV20", "EditF20", "EditV30", "EditF30"},
     {"EditV11", "EditF11", "EditV21", "EditF21", "EditV31", "EditF31"},
     {"EditV12", "EditF12", "EditV22", "EditF22", "EditV32", "EditF32"},
     {"EditV13", "EditF13", "EditV23", "EditF23", "EditV33", "EditF33"}}};

inline Json FieldsOf(const Sheet& sheet) {
    Json fields = Json::object();
    for (int run = 1; run <= RunCount; ++run) {
        for (int column = 0; column < SheetColumns; ++column)
            fields[FieldNames[run - 1][column]] = sheet.Cell(run, column);
    }
    return fields;
}

// One request line for a sheet, without its line end.
inline std::string RequestText(const Sheet& sheet) {
    return Json{{"fields", FieldsOf(sheet)}}.dump();
}

inline std::string Results(const std::string& m1, const std::string& m2, const std::string& m3,
                           const std::string& f1, const std::string& f2, const std::string& f3) {
    return R"({"outcome":"results","results":{"LabelM1":")" + m1 + R"(","LabelM2":")" + m2 +
           R"(","LabelM3":")" + m3 + R"(","LabelF1":")" + f1 + R"(","LabelF2":")" + f2 +
           R"(","LabelF3":")" + f3 + "\"}}\n";
}

inline const std::string DefaultResults =
    Results("46,47", "126,58", "132,42", "53,39", "183,82", "23,24");

inline std::string InputError(int line, const std::string& message) {
    return R"({"outcome":"input_error","line":)" + std::to_string(line) + R"(,"message":")" +
           message + "\"}\n";
}

// A batch on standard input and what must come back: the status and standard output, with
// nothing on standard error.
struct JsonlCase {
    std::string name;
    std::string input;
    int exitCode;
    std::string out;
};

inline void PrintTo(const JsonlCase& c, std::ostream* os) {
    *os << c.name;
}

inline void ExpectJsonlAnswers(const JsonlCase& c) {
    const ProcessResult result = RunCalc({"--jsonl"}, c.input, Russian);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
}

} // namespace rotekar::test
