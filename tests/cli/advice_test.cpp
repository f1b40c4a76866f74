// rotekar-calc with the advice: the base texts and exit statuses stay as they are, bad
// option values are usage errors, per-line members override the options, and the default
// sheet gets its section.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "run_process.h"
#include "sheet.h"

namespace rotekar::test {
namespace {

using Json = nlohmann::json;

const std::vector<std::string> Russian{"LANG=ru_RU.UTF-8"};
const std::string Default = Sheet::Defaults().Text();

struct BaseCase {
    const char* name;
    std::string sheet;
    std::vector<std::string> adviceArgs;
    bool adviceShown;
};

void PrintTo(const BaseCase& c, std::ostream* os) {
    *os << c.name;
}

const BaseCase kBaseCases[] = {
    {"ResultsWithAdvice", Default, {"--advice"}, true},
    {"ResultsWithEveryOption",
     Default,
     {"--trial-mass", "20,25,30", "--positions", "12", "--weight-step=0.5", "--accuracy",
      "2%,3deg"},
     true},
    {"AnOptionAloneTurnsTheAdviceOn", Default, {"--positions=6"}, true},
    {"RefusedReadingsHaveNoAdvice", Sheet::AllSame("x").Text(), {"--advice"}, false},
    {"ZeroDeterminantExplained", RunTwoEqualToRunOne().Text(), {"--advice"}, true},
    {"OverflowKeepsItsMessage", AmplitudesOf1E120().Text(), {"--advice"}, true},
};

class AdviceBaseTexts : public testing::TestWithParam<BaseCase> {};

TEST_P(AdviceBaseTexts, StayAsTheyAreAndTheAdviceFollows) {
    const BaseCase& c = GetParam();
    const ProcessResult plain = RunCalc({}, c.sheet, Russian);
    const ProcessResult advised = RunCalc(c.adviceArgs, c.sheet, Russian);
    EXPECT_EQ(advised.exitCode, plain.exitCode);
    EXPECT_EQ(advised.err, plain.err);
    ASSERT_EQ(advised.out.substr(0, plain.out.size()), plain.out);
    const std::string section = advised.out.substr(plain.out.size());
    if (c.adviceShown)
        EXPECT_TRUE(section.starts_with("\nОценка расчёта\t")) << section;
    else
        EXPECT_EQ(section, "");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdviceBaseTexts, testing::ValuesIn(kBaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    std::string message; // the first line of standard error
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

const UsageCase kUsageCases[] = {
    {"TwoPositions",
     {"--positions", "2"},
     "--positions needs a whole number from 3 to 360, got '2'"},
    {"PositionsNotANumber",
     {"--positions=eight"},
     "--positions needs a whole number from 3 to 360, got 'eight'"},
    {"PositionsWithoutValue", {"--positions"}, "--positions needs a value"},
    // More positions than degrees: no rotor has them, and the report would draw each.
    {"MorePositionsThanDegrees",
     {"--positions", "361"},
     "--positions needs a whole number from 3 to 360, got '361'"},
    {"BillionPositions",
     {"--positions=1000000000"},
     "--positions needs a whole number from 3 to 360, got '1000000000'"},
    {"TwoTrialMasses",
     {"--trial-mass", "10,20"},
     "--trial-mass needs one or three positive masses in grams separated by commas, got '10,20'"},
    {"NegativeTrialMass",
     {"--trial-mass", "-5"},
     "--trial-mass needs one or three positive masses in grams separated by commas, got '-5'"},
    {"ZeroWeightStep",
     {"--trial-mass", "10", "--weight-step", "0"},
     "--weight-step needs a positive number of grams, got '0'"},
    // A decimal comma, as the sheet takes it under Russian settings: the message says why an
    // option wants a point.
    {"WeightStepWithDecimalComma",
     {"--trial-mass", "20", "--weight-step", "0,5"},
     "--weight-step needs a point as decimal symbol, got '0,5': option values take a point "
     "(0.5), the sheet takes the locale's decimal symbol, and in options a comma separates "
     "per-plane values, as in --trial-mass 20,30,40"},
    {"WeightStepWithDecimalCommaAfterEquals",
     {"--trial-mass", "20", "--weight-step=2,5"},
     "--weight-step needs a point as decimal symbol, got '2,5': option values take a point "
     "(2.5), the sheet takes the locale's decimal symbol, and in options a comma separates "
     "per-plane values, as in --trial-mass 20,30,40"},
    // Two commas are no decimal comma: the ordinary message.
    {"WeightStepWithTwoCommas",
     {"--trial-mass", "20", "--weight-step", "0,5,1"},
     "--weight-step needs a positive number of grams, got '0,5,1'"},
    {"WeightStepWithoutTrialMass",
     {"--weight-step", "1"},
     "the weight step is in grams and needs the trial mass"},
    {"AccuracyWithoutPhase",
     {"--accuracy", "5%"},
     "--accuracy needs A%,Bdeg with 0 <= A < 100 and 0 <= B <= 180, got '5%'"},
    {"AccuracyOfAHundredPercent",
     {"--accuracy", "100%,5deg"},
     "--accuracy needs A%,Bdeg with 0 <= A < 100 and 0 <= B <= 180, got '100%,5deg'"},
    {"PhaseAccuracyBeyondHalfATurn",
     {"--accuracy=5%,181deg"},
     "--accuracy needs A%,Bdeg with 0 <= A < 100 and 0 <= B <= 180, got '5%,181deg'"},
    {"RepeatabilityWithoutPhase",
     {"--repeatability", "5%"},
     "--repeatability needs A%,Bdeg with 0 <= A < 100 and 0 <= B <= 180, got '5%'"},
    {"RepeatabilityOfAHundredPercent",
     {"--repeatability=100%,5deg"},
     "--repeatability needs A%,Bdeg with 0 <= A < 100 and 0 <= B <= 180, got '100%,5deg'"},
    // An option with a value is given once, in either form: a second value would silently
    // replace the first.
    {"CheckRunTwice",
     {"--check-run", "1;2;3;4;5;6", "--check-run=1;2;3;4;5;7"},
     "--check-run given more than once"},
    {"RotorTwice",
     {"--rotor=500,1500,6.3,250,250,250", "--rotor", "500,1500,2.5,250,250,250"},
     "--rotor given more than once"},
    {"FittedTwice", {"--fitted", "1:5@10", "--fitted", "2:5@10"}, "--fitted given more than once"},
    {"TrialMassTwice",
     {"--trial-mass", "20", "--trial-mass", "20"},
     "--trial-mass given more than once"},
    {"PositionsTwiceTheSecondWithoutValue",
     {"--positions", "8", "--positions"},
     "--positions given more than once"},
    {"WeightStepTwice",
     {"--weight-step=1", "--weight-step=0.5"},
     "--weight-step given more than once"},
    {"AccuracyTwice",
     {"--accuracy", "5%,5deg", "--accuracy", "1%,1deg"},
     "--accuracy given more than once"},
    {"RepeatabilityTwice",
     {"--repeatability", "1%,1deg", "--repeatability=2%,2deg"},
     "--repeatability given more than once"},
    {"DecimalSymbolTwice",
     {"--decimal-symbol", ",", "--decimal-symbol=."},
     "--decimal-symbol given more than once"},
};

class AdviceUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(AdviceUsage, IsAUsageError) {
    const UsageCase& c = GetParam();
    for (const bool jsonl : {false, true}) {
        std::vector<std::string> args = c.args;
        if (jsonl)
            args.insert(args.begin(), "--jsonl");
        const ProcessResult result = RunCalc(args, Default, Russian);
        EXPECT_EQ(result.exitCode, 64);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "rotekar-calc: " + c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, AdviceUsage, testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

Json DefaultRequest() {
    Json fields = Json::object();
    const Sheet sheet = Sheet::Defaults();
    for (int run = 1; run <= 4; ++run) {
        for (int plane = 1; plane <= 3; ++plane) {
            // The documented names count the runs from 0.
            const std::string suffix = std::to_string(plane) + std::to_string(run - 1);
            fields["EditV" + suffix] = sheet.texts[Vo(plane, run)];
            fields["EditF" + suffix] = sheet.texts[Fo(plane, run)];
        }
    }
    return Json{{"fields", fields}};
}

struct MemberCase {
    const char* name;
    std::vector<std::string> args;
    Json members;
    // With an advice: a JSON pointer into the answer and the value it must hold; without:
    // the input_error message.
    std::string pointer;
    Json expected;
};

void PrintTo(const MemberCase& c, std::ostream* os) {
    *os << c.name;
}

const MemberCase kMemberCases[] = {
    {"AdviceOffByDefault", {}, Json::object(), "/advice", nullptr},
    // Trial run 3 moved plane 1 by twice run 1's vibration: not weak.
    {"AdviceMember", {}, {{"advice", true}}, "/advice/trial_runs/1/weak", false},
    {"FalseOverridesTheOption", {"--advice"}, {{"advice", false}}, "/advice", nullptr},
    {"TrialMassAsNumber", {}, {{"trial_mass", 20}}, "/advice/weights/2/grams", 26.48499379953742},
    {"TrialMassArrayOfOne",
     {},
     {{"trial_mass", {20}}},
     "/advice/weights/0/grams",
     9.293071804966416},
    {"PositionsOverrideTheOption",
     {"--positions", "8"},
     {{"positions", 4}},
     "/advice/weights/0/fitted/1/position",
     1},
    {"NullDropsTheOptionsPositions",
     {"--positions", "8"},
     {{"positions", nullptr}},
     "/advice/weights/0/fitted/0/angle_degrees",
     53.39069912219503},
    {"AccuracyMember",
     {"--accuracy", "1%,1deg"},
     {{"accuracy", {{"amplitude_percent", 2}}}},
     "/advice/accuracy",
     {{"amplitude_percent", 2.0}, {"phase_degrees", 1.0}}},
    {"RepeatabilityMember",
     {"--repeatability", "1%,1deg"},
     {{"repeatability", {{"phase_degrees", 3}}}},
     "/advice/repeatability",
     {{"amplitude_percent", 1.0}, {"phase_degrees", 3.0}}},
    {"NullRepeatabilityIsNone",
     {"--repeatability", "1%,1deg"},
     {{"repeatability", nullptr}},
     "/advice/repeatability",
     {{"amplitude_percent", 0.0}, {"phase_degrees", 0.0}}},
    {"AdviceNotABoolean", {}, {{"advice", "yes"}}, "", "\"advice\" is not true or false"},
    {"TwoPositions", {}, {{"positions", 2}}, "", "\"positions\" is not an integer from 3 to 360"},
    {"OnePositionADegree", {}, {{"positions", 360}}, "/advice/weights/0/fitted/0/position", 53},
    {"MorePositionsThanDegrees",
     {},
     {{"positions", 361}},
     "",
     "\"positions\" is not an integer from 3 to 360"},
    {"BillionPositions",
     {},
     {{"positions", 1000000000}},
     "",
     "\"positions\" is not an integer from 3 to 360"},
    {"TwoTrialMasses",
     {},
     {{"trial_mass", {10, 20}}},
     "",
     "\"trial_mass\" is not a positive number or an array of 1 or 3 positive numbers"},
    {"WeightStepWithoutTrialMass",
     {},
     {{"weight_step", 1}},
     "",
     "the weight step is in grams and needs the trial mass"},
    {"UnknownAccuracyKey",
     {},
     {{"accuracy", {{"percent", 2}}}},
     "",
     "unknown key \"percent\" in \"accuracy\""},
    {"UnknownAccuracyKeyIsCutShort",
     {},
     {{"accuracy", {{std::string(2000, 'k'), 2}}}},
     "",
     "unknown key \"" + std::string(64, 'k') + "…\" in \"accuracy\""},
    {"AccuracyOutOfRange",
     {},
     {{"accuracy", {{"phase_degrees", 200}}}},
     "",
     "the phase accuracy must be from 0 to 180 degrees"},
    {"RepeatabilityOutOfRange",
     {},
     {{"repeatability", {{"amplitude_percent", 100}}}},
     "",
     "the amplitude repeatability must be at least 0 % and below 100 %"},
    {"UnknownRepeatabilityKey",
     {},
     {{"repeatability", {{"degrees", 2}}}},
     "",
     "unknown key \"degrees\" in \"repeatability\""},
};

class AdviceMembers : public testing::TestWithParam<MemberCase> {};

TEST_P(AdviceMembers, OverrideTheOptionsForTheirLine) {
    const MemberCase& c = GetParam();
    Json request = DefaultRequest();
    request["decimal_symbol"] = ",";
    for (const auto& [key, value] : c.members.items())
        request[key] = value;
    std::vector<std::string> args{"--jsonl"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult result = RunCalc(args, request.dump() + "\n", Russian);
    const Json answer = Json::parse(result.out);
    if (c.pointer.empty()) {
        EXPECT_EQ(result.exitCode, 65);
        EXPECT_EQ(answer.value("outcome", ""), "input_error");
        EXPECT_EQ(answer.value("message", ""), c.expected.get<std::string>());
        return;
    }
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(answer.value("outcome", ""), "results");
    const Json::json_pointer pointer(c.pointer);
    if (c.expected.is_null()) {
        EXPECT_FALSE(answer.contains(pointer)) << answer.dump();
    } else {
        ASSERT_TRUE(answer.contains(pointer)) << answer.dump();
        EXPECT_EQ(answer.at(pointer), c.expected) << answer.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, AdviceMembers, testing::ValuesIn(kMemberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A trial mass written as a whole number beyond 64 bits is the same number as in exponent
// form; a negative one is refused as any negative mass is, not as malformed JSON.
TEST(AdviceMembersWholeNumbers, BeyondSixtyFourBitsAreReadAsDoubles) {
    Json request = DefaultRequest();
    request["decimal_symbol"] = ",";
    std::string line = request.dump();
    line.pop_back(); // the closing brace
    const ProcessResult whole =
        RunCalc({"--jsonl"}, line + R"(,"trial_mass":100000000000000000000})" + "\n", Russian);
    const ProcessResult exponent =
        RunCalc({"--jsonl"}, line + R"(,"trial_mass":1e20})" + "\n", Russian);
    EXPECT_EQ(whole.exitCode, 0);
    EXPECT_EQ(whole.out, exponent.out);
    const Json answer = Json::parse(whole.out);
    EXPECT_EQ(answer.value("outcome", ""), "results");
    const Json& weight = answer.at(Json::json_pointer("/advice/weights/2"));
    EXPECT_DOUBLE_EQ(weight.at("grams").get<double>(),
                     weight.at("mass_percent").get<double>() * 1e18);

    const ProcessResult negative =
        RunCalc({"--jsonl"}, line + R"(,"trial_mass":-100000000000000000000})" + "\n", Russian);
    EXPECT_EQ(negative.exitCode, 65);
    EXPECT_EQ(Json::parse(negative.out).value("message", ""),
              "\"trial_mass\" is not a positive number or an array of 1 or 3 positive numbers");
}

// The section as the engineer reads it: a 20 g trial weight, 8 holes, weights in 0.5 g.
TEST(AdviceSection, DefaultSheetWithGramsAndPositions) {
    const ProcessResult result = RunCalc(
        {"--trial-mass", "20", "--positions", "8", "--weight-step", "0.5"}, Default, Russian);
    EXPECT_EQ(result.exitCode, 0);
    const std::string section = result.out.substr(result.out.find("\n\n") + 2);
    EXPECT_EQ(
        section,
        "Оценка расчёта\tпогрешность отсчёта 5,00 %, 5,00 град.\n"
        "Пуск 2, плоск. 1\tамплитуда -31,94 %\tфаза -124,00 град.\tвлияние/вибрация 1,49\t"
        "изменение/вибрация 1,56\tизменение/погрешность 8,66\n"
        "Пуск 3, плоск. 2\tамплитуда -11,11 %\tфаза -4,00 град.\tвлияние/вибрация 0,13\t"
        "изменение/вибрация 2,09\tизменение/погрешность 9,61\n"
        "Пуск 4, плоск. 3\tамплитуда 171,43 %\tфаза -85,00 град.\tвлияние/вибрация 2,81\t"
        "изменение/вибрация 2,81\tизменение/погрешность 8,24\n"
        "Число обусловленности\t9,26\n"
        "Граница коррекции, плоск. 1\tМ от 0,00 до 277,06 г\tF любой\tдо 2881,37 % от коррекции\n"
        "Граница коррекции, плоск. 2\tМ от 0,00 до 495,92 г\tF любой\tдо 1858,96 % от коррекции\n"
        "Граница коррекции, плоск. 3\tМ от 0,00 до 442,73 г\tF любой\tдо 1571,63 % от коррекции\n"
        "Разброс, 10000 проб\tбез решения 0,00 %\n"
        "плоск. 1\tМ от 6,83 до 13,05 г\tF от 29,58 до 77,49 град.\tточность М ±0,13 г\n"
        "плоск. 2\tМ от 20,35 до 32,47 г\tF от 168,48 до 198,51 град.\tточность М ±0,25 г\n"
        "плоск. 3\tМ от 21,86 до 33,03 г\tF от 12,71 до 34,69 град.\tточность М ±0,21 г\n"
        "Углы грузов: от места пробного груза, против направления роста фазы прибора\n"
        "Груз, плоск. 1\t9,29 г\t53,39 град.\tпоз. 1 (45,00 град.) 8,00 г\t"
        "поз. 2 (90,00 град.) 1,50 г\n"
        "Груз, плоск. 2\t25,32 г\t183,82 град.\tпоз. 4 (180,00 град.) 23,50 г\t"
        "поз. 5 (225,00 град.) 2,50 г\n"
        "Груз, плоск. 3\t26,48 г\t23,24 град.\tпоз. 0 (0,00 град.) 13,50 г\t"
        "поз. 1 (45,00 град.) 15,00 г\n"
        "Остаток, плоск. 1\t0,09\tфаза 206,30 град.\t1,29 % пуска 1\n"
        "Остаток, плоск. 2\t0,14\tфаза 75,67 град.\t1,06 % пуска 1\n"
        "Остаток, плоск. 3\t0,10\tфаза 273,26 град.\t2,75 % пуска 1\n");
}

// A weak trial run: no bound is claimed, no number is shown for one, and the run to repeat
// is named.
TEST(AdviceSection, NoBoundSaysSoWithoutANumber) {
    const std::string weak = "10;0;10;120;10;240\n"
                             "12,806248;38,659808;9,853426;118,489093;9,901515;241,002314\n"
                             "10,3;0;10,877523;117,365394;9,853426;241,510907\n"
                             "10,2;0;9,853426;118,489093;12,806248;278,659808\n";
    const ProcessResult result = RunCalc({"--trial-mass", "10"}, weak, Russian);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("\nГраница коррекции не доказана: при этой погрешности проверка не "
                              "подтверждает, что таблица влияния остаётся невырожденной; это не "
                              "значит, что она может стать вырожденной\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("Граница коррекции,"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\nПовторите пуск 3 с более тяжёлым пробным грузом"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\tслабый пробный груз\n"), std::string::npos) << result.out;
    // 105.96 g of a 10 g trial weight.
    EXPECT_NE(result.out.find("\tкоррекция 10,60 пробного груза: вне измеренного пробными "
                              "пусками\n"),
              std::string::npos)
        << result.out;
}

// Readings of 1e-160 underflow the determinant's products; the table is not dependent.
TEST(AdviceSection, TinyUnitsAreNotDependentRuns) {
    Sheet sheet = Sheet::Defaults();
    for (int run = 1; run <= RunCount; ++run) {
        for (int plane = 1; plane <= PlaneCount; ++plane)
            sheet.Set(Vo(plane, run), sheet.texts[Vo(plane, run)] + "E-160");
    }
    const ProcessResult result = RunCalc({"--advice"}, sheet.Text(), Russian);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.out.find("\nГлавный определитель вне диапазона чисел\tтаблица влияния не "
                              "вырождена: задайте отсчёты в других единицах\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("зависимы"), std::string::npos) << result.out;
}

TEST(AdviceSection, ZeroColumnNamesTheRun) {
    const ProcessResult result = RunCalc({"--advice"}, RunTwoEqualToRunOne().Text(), Russian);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.out.find("\nТаблица влияния вырождена\tПуск 2 без изменений\n"),
              std::string::npos)
        << result.out;
}

} // namespace
} // namespace rotekar::test
