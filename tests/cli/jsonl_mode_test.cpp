// rotekar-calc --jsonl: one answer per line, malformed lines reported and skipped, one
// influence table for the whole input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "requests.h"

namespace rotekar::test {
namespace {

// Adds the line end that RequestText leaves off, so that requests can be joined with + into a
// batch.
std::string Request(const Sheet& sheet) {
    return RequestText(sheet) + "\n";
}

// A request edited after it was built from a sheet.
template <typename Edit> std::string EditedRequest(const Sheet& sheet, Edit edit) {
    Json request{{"fields", FieldsOf(sheet)}};
    // The edit gets the request by reference before it is serialised, so it can erase a field,
    // change a value's type or add a top-level key, which a Sheet has no way to express.
    edit(request);
    return request.dump() + "\n";
}

// The answer expected when a sheet written with decimal commas is read with a point as the symbol:
// every amplitude is refused, and no Fo cell is named. Three planes by four runs give twelve
// messages. They lack the " !!!" that ends the message in the NegativeReading row, and the
// comparison is exact.
std::string AmplitudesRefused() {
    std::string messages;
    // The plane is the outer loop because the order of messages is part of the answer: Vo1 for
    // runs 1 to 4, then Vo2, then Vo3.
    for (int plane = 1; plane <= 3; ++plane) {
        for (int run = 1; run <= 4; ++run) {
            // The comma goes before each message except the first, recognised by the text still
            // being empty, so the list has no trailing comma.
            messages += std::string(messages.empty() ? "" : ",") + "\"Неверно задан Vo" +
                        std::to_string(plane) + ", пуск " + std::to_string(run) + "\"";
        }
    }
    return R"({"outcome":"refused","messages":[)" + messages + "]}\n";
}

class JsonlMode : public testing::TestWithParam<JsonlCase> {};

TEST_P(JsonlMode, AnswersEveryLineInOrder) {
    ExpectJsonlAnswers(GetParam());
}

const std::string Default = Request(Sheet::Defaults());

INSTANTIATE_TEST_SUITE_P(
    Outcomes, JsonlMode,
    testing::Values(
        JsonlCase{"DefaultSheet", Default, 0, DefaultResults},
        JsonlCase{"ZeroDeterminant", Request(RunTwoEqualToRunOne()), 0,
                  R"({"outcome":"zero_determinant","message":"Некорректная масса пробных грузов"})"
                  "\n"},
        JsonlCase{"Overflow", Request(AmplitudesOf1E120()), 0,
                  R"({"outcome":"overflow","message":"Floating point overflow."})"
                  "\n"},
        JsonlCase{"NegativeReading", Request(Sheet::Defaults().With(Fo(2, 2), "-347")), 0,
                  R"({"outcome":"refused","messages":["Неверно задан Fo2, пуск 2 !!!"]})"
                  "\n"},
        JsonlCase{"DecimalSymbolOverridePerLine",
                  EditedRequest(Sheet::Defaults(), [](Json& r) { r["decimal_symbol"] = "."; }) +
                      EditedRequest(Sheet::Defaults().WithSymbol("."),
                                    [](Json& r) { r["decimal_symbol"] = "."; }) +
                      Default,
                  0,
                  AmplitudesRefused() +
                      Results("46.47", "126.58", "132.42", "53.39", "183.82", "23.24") +
                      DefaultResults},
        JsonlCase{
            "MalformedLinesAreReportedAndSkipped",
            Default + "{\"fields\": {\n" +
                EditedRequest(Sheet::Defaults(), [](Json& r) { r["fields"].erase("EditF33"); }) +
                EditedRequest(Sheet::Defaults(), [](Json& r) { r["decimal_symbol"] = "."; }) +
                "\n" + Default,
            65,
            DefaultResults + InputError(2, "not valid JSON (structure)") +
                InputError(3, R"(missing field \"EditF33\")") + AmplitudesRefused() +
                InputError(5, "empty line") + DefaultResults},
        JsonlCase{"CrlfLinesAccepted", Default.substr(0, Default.size() - 1) + "\r\n", 0,
                  DefaultResults},
        JsonlCase{"NoInputNoOutput", "", 0, ""}),
    [](const testing::TestParamInfo<JsonlCase>& info) { return info.param.name; });

// One malformed line each: the answer names line 1 and the problem.
struct MalformedCase {
    std::string name;
    std::string line;
    // Written with its quotes escaped, as it appears inside the answer, since InputError adds no
    // escaping.
    std::string message;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonlMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(JsonlMalformed, GivesAnInputErrorAndStatus65) {
    const MalformedCase& c = GetParam();
    const std::string input = c.line.ends_with('\n') ? c.line : c.line + "\n";
    const ProcessResult result = RunCalc({"--jsonl"}, input, Russian);
    EXPECT_EQ(result.exitCode, 65);
    EXPECT_EQ(result.out, InputError(1, c.message));
}

// In the rows with long whole numbers, the expected message concerns the key or "fields", which
// proves that the number itself was accepted. 18446744073709551616 is one more than the largest
// unsigned 64-bit value, and -9223372036854775809 is one less than the smallest signed one. A 1
// followed by 400 zeros is past the double range, which ends near 1.8e308, so there the number is
// the fault. A leading zero is refused at any length, as JSON doesn't allow it.
INSTANTIATE_TEST_SUITE_P(
    Lines, JsonlMalformed,
    testing::Values(
        MalformedCase{"NotAnObject", "[1,2]", "not a JSON object"},
        MalformedCase{"NoFields", "{}", R"(no \"fields\" object)"},
        MalformedCase{"FieldsNotAnObject", R"({"fields":["7,2"]})",
                      R"(\"fields\" is not an object)"},
        MalformedCase{
            "UnknownField",
            EditedRequest(Sheet::Defaults(), [](Json& r) { r["fields"]["EditV34"] = "1"; }),
            R"(unknown field \"EditV34\")"},
        MalformedCase{
            "NonStringValue",
            EditedRequest(Sheet::Defaults(), [](Json& r) { r["fields"]["EditV10"] = 7.2; }),
            R"(field \"EditV10\" is not a string)"},
        MalformedCase{"UnknownTopLevelKey",
                      EditedRequest(Sheet::Defaults(), [](Json& r) { r["trial_weight"] = "100"; }),
                      R"(unknown key \"trial_weight\")"},
        MalformedCase{"SymbolOfTwoCharacters",
                      EditedRequest(Sheet::Defaults(), [](Json& r) { r["decimal_symbol"] = ",,"; }),
                      R"(\"decimal_symbol\" is not exactly one character)"},
        MalformedCase{"SymbolNotAString",
                      EditedRequest(Sheet::Defaults(), [](Json& r) { r["decimal_symbol"] = 44; }),
                      R"(\"decimal_symbol\" is not a string)"},
        MalformedCase{"InvalidUtf8", "{\"fields\":{\"EditV10\":\"\xff\"}}",
                      "not valid JSON (not UTF-8)"},
        // A whole number of any length is a number; only one beyond the double range is not.
        MalformedCase{"WholeNumberBeyond64Bits", R"({"x": 123456789012345678901234567890})",
                      R"(unknown key \"x\")"},
        MalformedCase{"WholeNumberJustBeyond64Bits", R"({"x": 18446744073709551616})",
                      R"(unknown key \"x\")"},
        MalformedCase{"NegativeWholeNumberBeyond64Bits", R"({"fields": -9223372036854775809})",
                      R"(\"fields\" is not an object)"},
        MalformedCase{"WholeNumberBeyond64BitsInAnArray",
                      R"({"fields": [1, 123456789012345678901234567890, 2]})",
                      R"(\"fields\" is not an object)"},
        MalformedCase{"WholeNumberBeyondTheDoubleRange", R"({"x": 1)" + std::string(400, '0') + "}",
                      "not valid JSON (a number that is malformed or beyond the double range)"},
        MalformedCase{"FractionBeyondTheDoubleRange", R"({"x": 1e400})",
                      "not valid JSON (a number that is malformed or beyond the double range)"},
        MalformedCase{"LongWholeNumberWithALeadingZero",
                      R"({"x": 0123456789012345678901234567890})",
                      "not valid JSON (a number that is malformed or beyond the double range)"},
        MalformedCase{"LongDigitsInsideAStringStayText",
                      R"({"x\"1": "123456789012345678901234567890"})", R"(unknown key \"x\"1\")"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// An influence difference below the snap limit keeps the angle of the previous calculation
// in the same process, so the same line answers differently after another one.
TEST(JsonlInfluenceTable, IsSharedAcrossLines) {
    const std::string keptAngle = Request(PlaneOneNearlyUnchanged());
    // The first mass is 30491220,36 when the sheet comes first and 41282763,09 after the default
    // sheet, so the order of the lines is part of what is tested.
    const std::string alone =
        Results("30491220,36", "15121006,92", "26786215,67", "355,45", "42,38", "259,55");
    const std::string afterDefault =
        Results("41282763,09", "20472898,71", "36266685,39", "90,98", "137,91", "355,07");

    // Each RunCalc call starts with no earlier calculation, so this answer can't depend on the run
    // below or on other tests.
    EXPECT_EQ(RunCalc({"--jsonl"}, keptAngle, Russian).out, alone);
    // The default line's own answer is compared as well, unchanged by what follows it.
    EXPECT_EQ(RunCalc({"--jsonl"}, Default + keptAngle, Russian).out,
              DefaultResults + afterDefault);
}

} // namespace
} // namespace rotekar::test
