// rotekar-calc judging a check run in JSON Lines mode: its six texts are read by the rules of
// the 24 (a refused text gets the same kind of message), a mirrored placement is named, a
// correct one is not, and the tolerance counts in g·mm against ISO 21940-11.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <string>

#include "requests.h"

namespace rotekar::test {
namespace {

using Complex = std::complex<double>;
constexpr double Degree = 3.14159265358979323846 / 180.0;
constexpr double TrialGrams = 20.0;

// Its correction in grams of a 20 g trial weight and degrees (46.47 %, 126.58 %, 132.42 %).
const double kGrams[3] = {9.294, 25.316, 26.484};
const double kAngle[3] = {53.39, 183.82, 23.24};

// The default sheet's reading of `plane` (0-2) in `run` (0-3).
Complex Reading(int run, int plane) {
    return Sheet::Defaults().Reading(plane + 1, run + 1);
}

// The check run the rotor gives with weights w (grams, as complex vectors) on:
// V(1) + Σ_k (V(k+1) − V(1)) / 20 · w(k).
std::array<Complex, 3> CheckRun(const std::array<Complex, 3>& w) {
    std::array<Complex, 3> v{};
    for (int d = 0; d < 3; ++d) {
        v[d] = Reading(0, d);
        for (int k = 0; k < 3; ++k)
            v[d] += (Reading(k + 1, d) - Reading(0, d)) / TrialGrams * w[k];
    }
    return v;
}

// x with `decimals` places after a comma.
std::string Comma(double x, int decimals = 6) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    std::string s = text;
    s[s.find('.')] = ',';
    return s;
}

Json CheckRunTexts(const std::array<Complex, 3>& v) {
    Json texts = Json::object();
    for (int d = 0; d < 3; ++d) {
        double phase = std::arg(v[d]) / Degree;
        if (phase < 0.0)
            phase += 360.0;
        texts["Vo" + std::to_string(d + 1)] = Comma(std::abs(v[d]));
        texts["Fo" + std::to_string(d + 1)] = Comma(phase);
    }
    return texts;
}

Json Fitted() {
    Json fitted = Json::array();
    for (int k = 0; k < 3; ++k)
        fitted.push_back({{"plane", k + 1}, {"grams", kGrams[k]}, {"angle_degrees", kAngle[k]}});
    return fitted;
}

Json Request(const Json& checkRun) {
    return Json{{"fields", FieldsOf(Sheet::Defaults())},
                {"decimal_symbol", ","},
                {"trial_mass", TrialGrams},
                {"rotor",
                 {{"mass_kg", 500},
                  {"speed_rpm", 1500},
                  {"grade_mm_s", 6.3},
                  {"radius_mm", {250, 250, 250}}}},
                {"fitted", Fitted()},
                {"check_run", checkRun}};
}

nlohmann::json Answer(const Json& request) {
    const ProcessResult r = RunCalc({"--jsonl"}, request.dump() + "\n", Russian);
    EXPECT_EQ(r.err, "");
    return nlohmann::json::parse(r.out);
}

// A weight of g grams at result angle θ is g·e^(−iθ); mirrored it sits at 360° − θ.
std::array<Complex, 3> Weights(bool mirrored) {
    std::array<Complex, 3> w{};
    for (int k = 0; k < 3; ++k)
        w[k] = std::polar(kGrams[k], (mirrored ? 1.0 : -1.0) * kAngle[k] * Degree);
    return w;
}

struct CauseCase {
    const char* name;
    bool mirrored;
    double residualShare; // a residual of this share of run 1 added to the check run
    const char* cause;
};

const CauseCase kCauses[] = {
    {"CorrectPlacementNamesNothing", false, 0.08, "none"},
    {"MirroredAnglesAreNamed", true, 0.0, "angles_mirrored"},
};

TEST(CheckRun, NamesTheCause) {
    for (const CauseCase& c : kCauses) {
        std::array<Complex, 3> v = CheckRun(Weights(c.mirrored));
        for (int d = 0; d < 3; ++d)
            v[d] += c.residualShare * Reading(0, d) * std::polar(1.0, 40.0 * Degree);
        const nlohmann::json a = Answer(Request(CheckRunTexts(v)));
        ASSERT_EQ(a["check"]["outcome"], "judged") << c.name << a.dump();
        EXPECT_EQ(a["check"]["diagnosis"]["cause"], c.cause) << c.name;
        for (int d = 0; d < 3; ++d) {
            EXPECT_NEAR(a["check"]["planes"][d]["measured"]["amplitude"].get<double>(),
                        std::abs(v[d]), 1e-5)
                << c.name;
            EXPECT_NEAR(a["check"]["planes"][d]["measured"]["percent_of_run_1"].get<double>(),
                        std::abs(v[d]) / std::abs(Reading(0, d)) * 100.0, 1e-4)
                << c.name;
        }
    }
}

TEST(CheckRun, ToleranceInGmmAgainstIso) {
    // 9549 · 6.3 · 500 / 1500 = 20 052.9 g·mm, a third per plane: 6684.3.
    const nlohmann::json a = Answer(Request(CheckRunTexts(CheckRun(Weights(false)))));
    const nlohmann::json& t = a["check"]["tolerance"];
    EXPECT_NEAR(t["permissible_gmm_total"].get<double>(), 20052.9, 1e-6);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(t["permissible_gmm"][k].get<double>(), 6684.3, 1e-6);
        // The pieces given are the rounded correction: what is left is small against it.
        EXPECT_LT(t["residual_gmm"][k].get<double>(), 0.01 * kGrams[k] * 250.0);
    }
    EXPECT_EQ(t["verdict"], "within");
    // The table per gram is in the advice: plane 1's trial run moved sensor 1 by
    // |V(2, 1) − V(1, 1)| / 20.
    EXPECT_NEAR(a["advice"]["influence_table"]["amplitude"][0].get<double>(),
                std::abs(Reading(1, 0) - Reading(0, 0)) / TrialGrams, 1e-9);
}

// The run-to-run repeatability widens each reading's error, so both the 90 % range the
// verdict reads and the proved range (JSON only) widen with it; the verdict stays where the
// range keeps clear of the share. The check runs are the sheet's: a small one, and a large one
// over its share in every plane. (The proved range's verdict, before, turned undecided with
// a repeatability of 5 % and of 1 %.)
struct RepeatabilityCase {
    const char* name;
    std::array<const char*, 6> checkRun;
    double accuracy;      // percent and degrees alike
    double repeatability; // the same; 0 leaves the member out
    const char* verdict;
    bool bounded;
};

const RepeatabilityCase kRepeatability[] = {
    {"SmallAt1Percent", {"1,1", "40", "0,9", "200", "0,5", "300"}, 1.0, 0.0, "within", true},
    {"SmallAt1PercentRepeatable3",
     {"1,1", "40", "0,9", "200", "0,5", "300"},
     1.0,
     3.0,
     "within",
     true},
    {"SmallAt1PercentRepeatable5",
     {"1,1", "40", "0,9", "200", "0,5", "300"},
     1.0,
     5.0,
     "within",
     false},
    {"LargeAt2Percent", {"30", "10", "45", "100", "25", "250"}, 2.0, 0.0, "over", true},
    {"LargeAt2PercentRepeatable1", {"30", "10", "45", "100", "25", "250"}, 2.0, 1.0, "over", true},
};

Json ErrorSize(double size) {
    return Json{{"amplitude_percent", size}, {"phase_degrees", size}};
}

TEST(CheckRun, RepeatabilityWidensTheProvedRange) {
    std::map<std::string, nlohmann::json> planes;
    for (const RepeatabilityCase& c : kRepeatability) {
        Json texts = Json::object();
        for (int d = 0; d < 3; ++d) {
            texts["Vo" + std::to_string(d + 1)] = c.checkRun[2 * d];
            texts["Fo" + std::to_string(d + 1)] = c.checkRun[2 * d + 1];
        }
        Json request = Request(texts);
        request["accuracy"] = ErrorSize(c.accuracy);
        if (c.repeatability > 0.0)
            request["repeatability"] = ErrorSize(c.repeatability);
        const nlohmann::json a = Answer(request);
        const nlohmann::json& t = a["check"]["tolerance"];
        EXPECT_EQ(t["verdict"], c.verdict) << c.name;
        for (const nlohmann::json& p : t["planes"]) {
            // The percentiles decide; the bounds are there or null together.
            EXPECT_TRUE(p.contains("residual_gmm_p5") && p.contains("residual_gmm_p95")) << c.name;
            ASSERT_TRUE(p.contains("residual_bound_gmm") && p.contains("residual_lower_bound_gmm"))
                << c.name;
            EXPECT_EQ(p["residual_bound_gmm"].is_number(), c.bounded) << c.name;
            EXPECT_EQ(p["residual_lower_bound_gmm"].is_number(), c.bounded) << c.name;
            const double residual = p["residual_gmm"].get<double>();
            if (c.bounded) {
                EXPECT_LE(p["residual_lower_bound_gmm"].get<double>(), residual) << c.name;
                EXPECT_GE(p["residual_bound_gmm"].get<double>(), residual) << c.name;
            }
            // The verdict reads the 90 % range, bound or no bound.
            const double share = p["permissible_gmm"].get<double>();
            const double p5 = p["residual_gmm_p5"].get<double>();
            const double p95 = p["residual_gmm_p95"].get<double>();
            EXPECT_LE(p5, residual) << c.name;
            EXPECT_GE(p95, residual) << c.name;
            EXPECT_EQ(p["verdict"], p95 <= share ? "within"
                                    : p5 > share ? "over"
                                                 : "undecided")
                << c.name;
            EXPECT_NEAR(p["residual_percent_of_share_p95"].get<double>(), p95 / share * 100.0,
                        1e-9 * p95)
                << c.name;
        }
        planes[c.name] = t["planes"];
    }
    // With a repeatability every plane's range holds the one without it, and is wider.
    const std::pair<const char*, const char*> wider[] = {
        {"SmallAt1Percent", "SmallAt1PercentRepeatable3"},
        {"LargeAt2Percent", "LargeAt2PercentRepeatable1"},
    };
    for (const auto& [without, with] : wider) {
        for (int k = 0; k < 3; ++k) {
            const nlohmann::json& a = planes[without][k];
            const nlohmann::json& b = planes[with][k];
            EXPECT_LT(b["residual_lower_bound_gmm"].get<double>(),
                      a["residual_lower_bound_gmm"].get<double>())
                << with << " plane " << k + 1;
            EXPECT_GT(b["residual_bound_gmm"].get<double>(), a["residual_bound_gmm"].get<double>())
                << with << " plane " << k + 1;
            EXPECT_LT(b["residual_gmm_p5"].get<double>(), a["residual_gmm_p5"].get<double>())
                << with << " plane " << k + 1;
            EXPECT_GT(b["residual_gmm_p95"].get<double>(), a["residual_gmm_p95"].get<double>())
                << with << " plane " << k + 1;
            EXPECT_EQ(b["residual_gmm"], a["residual_gmm"]) << with;
        }
    }
}

Json Texts(const std::array<const char*, 6>& run) {
    Json texts = Json::object();
    for (int d = 0; d < 3; ++d) {
        texts["Vo" + std::to_string(d + 1)] = run[2 * d];
        texts["Fo" + std::to_string(d + 1)] = run[2 * d + 1];
    }
    return texts;
}

std::string SheetText(const std::array<const char*, 6>& run) {
    std::string text;
    for (const char* cell : run)
        text += (text.empty() ? "" : ";") + std::string(cell);
    return text;
}

// Every judged check run ends with one next step, first in the sheet's text and as
// "next_step" in the answer; weights to add ("trim.add") and the vibration predicted after
// them come with the trim only, and a check run that gives no weights says why ("reason").
// (Before, every check run with a solution gave weights, also within tolerance.)
struct NextStepCase {
    const char* name;
    std::array<const char*, 6> checkRun;
    double grade;       // of the rotor, mm/s: 6.3 as in the docs, 0.4 for a tight tolerance
    const char* step;   // next_step
    const char* reason; // trim.reason, or null
    const char* line;   // a line the sheet prints
};

const char* const WeightsMissingLine =
    "Заключение: контрольный пуск совпадает с пуском 1 в пределах погрешности: "
    "корректирующие грузы, по-видимому, не установлены или отпали";

const NextStepCase kNextSteps[] = {
    {"CheckRunIsRunOne",
     {"7,2", "238", "13,5", "296", "3,5", "128"},
     6.3,
     "correct_placement",
     "weights_missing",
     WeightsMissingLine},
    {"CheckRunWithinTheAccuracyOfRunOne",
     {"7,3", "239", "13,4", "295", "3,5", "129"},
     6.3,
     "correct_placement",
     "weights_missing",
     WeightsMissingLine},
    {"CheckRunBeyondWhatTheTableExplains",
     {"1000000000000000", "40", "1000000000000000", "200", "1000000000000000", "300"},
     6.3,
     "check_reference",
     "no_solution",
     "Добавить\tнет: по таблице влияния, уточнённой контрольным пуском, грузы не "
     "рассчитываются (таблица вырождена или числа вне диапазона); проверьте отсчёты "
     "контрольного пуска"},
    {"WithinIsFinished",
     {"1,1", "40", "0,9", "200", "0,5", "300"},
     6.3,
     "finished",
     nullptr,
     "Что делать: балансировка закончена, грузы оставить как есть."},
    {"OverGivesATrim",
     {"1,1", "40", "0,9", "200", "0,5", "300"},
     0.4,
     "trim",
     nullptr,
     "Добавить, плоск. 1\t1,80 г\t219,64 град. (как F)"},
};

TEST(CheckRun, NextStepSaysWhatToDo) {
    for (const NextStepCase& c : kNextSteps) {
        Json request = Request(Texts(c.checkRun));
        request.erase("fitted"); // the exact correction, as sheet mode takes it
        request["rotor"]["grade_mm_s"] = c.grade;
        const nlohmann::json a = Answer(request);
        const nlohmann::json& trim = a["check"]["trim"];
        ASSERT_EQ(a["check"]["outcome"], "judged") << c.name << a.dump();
        EXPECT_EQ(a["check"]["next_step"], c.step) << c.name;
        const bool trimmed = std::string(c.step) == "trim";
        EXPECT_EQ(trim["add"].is_array(), trimmed) << c.name;
        EXPECT_EQ(trim["add"].is_null(), !trimmed) << c.name;
        EXPECT_EQ(trim["predicted_residual"].is_object(), trimmed) << c.name;
        if (c.reason)
            EXPECT_EQ(trim["reason"], c.reason) << c.name;
        else
            EXPECT_TRUE(trim["reason"].is_null()) << c.name;
        char rotor[64];
        std::snprintf(rotor, sizeof rotor, "500,1500,%g,250,250,250", c.grade);
        const ProcessResult r = RunCalc({"--decimal-symbol", ",", "--trial-mass", "20", "--rotor",
                                         rotor, "--check-run", SheetText(c.checkRun)},
                                        Sheet::Defaults().Text(), Russian);
        EXPECT_EQ(r.exitCode, 0) << c.name;
        EXPECT_NE(r.out.find("\n" + std::string(c.line) + "\n"), std::string::npos)
            << c.name << "\n"
            << r.out;
        // The section starts with the conclusion and the instruction.
        const std::size_t conclusion = r.out.find("\nЗаключение: ");
        ASSERT_NE(conclusion, std::string::npos) << c.name << r.out;
        EXPECT_EQ(r.out.find("\nЧто делать: ", conclusion), r.out.find('\n', conclusion + 1))
            << c.name << r.out;
        EXPECT_EQ(r.out.find("Остаток после подгонки") != std::string::npos, trimmed)
            << c.name << "\n"
            << r.out;
        EXPECT_EQ(r.out.find("Добавить, плоск.") != std::string::npos, trimmed) << c.name << "\n"
                                                                                << r.out;
    }
}

// Without a tolerance there is no verdict: U_per beyond the range of numbers passes nothing.
TEST(CheckRun, NoToleranceNoVerdict) {
    Json request = Request(Texts({"1,1", "40", "0,9", "200", "0,5", "300"}));
    request["rotor"]["mass_kg"] = 1e308;
    request["rotor"]["speed_rpm"] = 1e-308;
    request["rotor"]["grade_mm_s"] = 1e308;
    request["accuracy"] = ErrorSize(1.0);
    const nlohmann::json a = Answer(request);
    const nlohmann::json& t = a["check"]["tolerance"];
    EXPECT_TRUE(t["permissible_gmm_total"].is_null()) << t;
    EXPECT_EQ(t["verdict"], "no_tolerance") << t;
    for (const nlohmann::json& p : t["planes"]) {
        EXPECT_TRUE(p["permissible_gmm"].is_null()) << p;
        EXPECT_EQ(p["verdict"], "no_tolerance") << p;
    }
    const ProcessResult r =
        RunCalc({"--decimal-symbol", ",", "--trial-mass", "20", "--accuracy", "1%,1deg", "--rotor",
                 "1e308,1e-308,1e308,250,250,250", "--check-run", "1,1;40;0,9;200;0,5;300"},
                Sheet::Defaults().Text(), Russian);
    EXPECT_EQ(r.exitCode, 0);
    for (const std::string line :
         {"Допуск ISO 21940-11\tU доп н.д.\tбез оценки: допуск не определён",
          "Дисбаланс, плоск. 1\t465,65 г·мм\tдоля н.д.\tбез оценки: допуск не определён"})
        EXPECT_NE(r.out.find("\n" + line + "\n"), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("в допуске"), std::string::npos) << r.out;
}

struct RefusedCase {
    const char* name;
    const char* key;
    const char* text;
    const char* message;
};

const RefusedCase kRefused[] = {
    {"NotANumber", "Vo2", "x", "Неверно задан Vo2, контрольный пуск"},
    {"PointWhereTheSymbolIsAComma", "Vo1", "1.5", "Неверно задан Vo1, контрольный пуск"},
    {"NegativePhase", "Fo3", "-5", "Неверно задан Fo3, контрольный пуск !!!"},
    {"Empty", "Fo1", "", "Неверно задан Fo1, контрольный пуск"},
};

TEST(CheckRun, RefusedTextGetsTheReadingPassMessage) {
    for (const RefusedCase& c : kRefused) {
        Json texts = CheckRunTexts(CheckRun(Weights(false)));
        texts[c.key] = c.text;
        const nlohmann::json a = Answer(Request(texts));
        EXPECT_EQ(a["outcome"], "results") << c.name; // the job itself stands
        EXPECT_EQ(a["check"]["outcome"], "refused") << c.name;
        EXPECT_EQ(a["check"]["messages"], nlohmann::json::array({c.message})) << c.name;
    }
}

TEST(CheckRun, NoCorrectionNoJudgement) {
    Json request = Request(CheckRunTexts(CheckRun(Weights(false))));
    request["fields"]["EditV10"] = "x";
    const nlohmann::json a = Answer(request);
    EXPECT_EQ(a["outcome"], "refused");
    EXPECT_EQ(a["check"], nlohmann::json({{"outcome", "no_correction"}}));
}

TEST(CheckRun, MalformedMembersAreInputErrors) {
    Json noTrialMass = Request(CheckRunTexts(CheckRun(Weights(false))));
    noTrialMass.erase("trial_mass");
    Json missingText = Request(CheckRunTexts(CheckRun(Weights(false))));
    missingText["check_run"].erase("Fo3");
    Json rotorWithoutCheck = Request(Json::object());
    rotorWithoutCheck.erase("check_run");
    const std::pair<Json, std::string> cases[] = {
        {noTrialMass, "\"rotor\" and \"fitted\" need \"trial_mass\": they count in grams"},
        {missingText, "\"check_run\" has no \"Fo3\""},
        {rotorWithoutCheck, "\"rotor\" and \"fitted\" need a \"check_run\""},
    };
    for (const auto& [request, message] : cases) {
        const nlohmann::json a = Answer(request);
        EXPECT_EQ(a["outcome"], "input_error");
        EXPECT_EQ(a["message"], message);
    }
}

// A member's own members are taken by name, a repeated one with its last value, whatever their
// order on the line: of several faults the first by name is named.
struct NestedCase {
    const char* name;
    const char* member;  // replaces "check_run", "rotor" or "fitted" in the request
    const char* text;    // the member's JSON text
    const char* message; // empty: the request is answered, and its check run judged
};

const NestedCase kNested[] = {
    {"RotorFaultsByName", "rotor",
     R"({"speed_rpm": "x", "radius_mm": [1], "mass_kg": "y", "grade_mm_s": 6.3})",
     "\"rotor\" member \"mass_kg\" is not a number"},
    {"RotorUnknownKeyBeforeLaterFault", "rotor", R"({"zeta": 1, "Alpha": 2, "mass_kg": "y"})",
     "unknown key \"Alpha\" in \"rotor\""},
    {"RotorRepeatedKeyLastCounts", "rotor",
     R"({"mass_kg": "y", "speed_rpm": 1500, "grade_mm_s": 6.3, "radius_mm": [250, 250, 250],)"
     R"( "mass_kg": 500})",
     ""},
    {"RotorArrayOfTwo", "rotor",
     R"({"mass_kg": 500, "speed_rpm": 1500, "grade_mm_s": 6.3, "radius_mm": [250, 250]})",
     "\"rotor\" member \"radius_mm\" is not an array of 3 numbers"},
    {"CheckRunFaultsByName", "check_run",
     R"({"Vo3": 1, "Vo1": "1", "Fo2": 2, "Fo1": "1", "Vo2": "1", "Fo3": "1"})",
     "\"check_run\" member \"Fo2\" is not a string"},
    // A key is quoted back by the rule of every message: cut, and what would act on a
    // terminal written as escapes.
    {"CheckRunKeyWithEscapeAndOverride", "check_run", R"({"\u001b[31mX\u202e": "1"})",
     "unknown key \"\\u001b[31mX\\u202e\" in \"check_run\""},
    {"RotorLongKeyCut", "rotor",
     "{\"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"
     "kkkkkkkkkkkkkkkkkkkk\": 1}",
     "unknown key \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"
     "kkkkkkkkkkkkkk…\" in \"rotor\""},
    {"CheckRunRepeatedKeyLastCounts", "check_run",
     R"({"Vo1": 1, "Fo1": "40", "Vo2": "0,9", "Fo2": "200", "Vo3": "0,5", "Fo3": "300",)"
     R"( "Vo1": "1,1"})",
     ""},
    {"FittedPieceRepeatedKeyLastCounts", "fitted",
     R"([{"plane": 9, "grams": 9.3, "angle_degrees": 53.4, "plane": 1}])", ""},
    {"FittedPlaneNotWhole", "fitted", R"([{"plane": 1.0, "grams": 9.3, "angle_degrees": 53.4}])",
     "a piece in \"fitted\" is not {\"plane\": 1-3, \"grams\": a number of at least 0, "
     "\"angle_degrees\": a number from -3600 to 3600}"},
    // An angle is a place on the rotor: within ten turns either way, else a slip.
    {"FittedAngleBeyondAnyPlace", "fitted", R"([{"plane": 1, "grams": 6, "angle_degrees": 1e308}])",
     "a piece in \"fitted\" is not {\"plane\": 1-3, \"grams\": a number of at least 0, "
     "\"angle_degrees\": a number from -3600 to 3600}"},
    {"FittedAngleBeyondTenTurns", "fitted",
     R"([{"plane": 1, "grams": 6, "angle_degrees": -3600.5}])",
     "a piece in \"fitted\" is not {\"plane\": 1-3, \"grams\": a number of at least 0, "
     "\"angle_degrees\": a number from -3600 to 3600}"},
    {"FittedAngleOfTenTurns", "fitted", R"([{"plane": 1, "grams": 6, "angle_degrees": 3600}])", ""},
    {"FittedPieceWithFourMembers", "fitted",
     R"([{"plane": 1, "grams": 9.3, "angle_degrees": 53.4, "note": "x"}])",
     "a piece in \"fitted\" is not {\"plane\": 1-3, \"grams\": a number of at least 0, "
     "\"angle_degrees\": a number from -3600 to 3600}"},
};

TEST(CheckRun, NestedMembersByName) {
    for (const NestedCase& c : kNested) {
        Json request = Request(CheckRunTexts(CheckRun(Weights(false))));
        const std::string placeholder = "\"placeholder\"";
        request[c.member] = "placeholder";
        std::string line = request.dump();
        line.replace(line.find(placeholder), placeholder.size(), c.text);
        const ProcessResult r = RunCalc({"--jsonl"}, line + "\n", Russian);
        const nlohmann::json a = nlohmann::json::parse(r.out);
        if (*c.message) {
            EXPECT_EQ(a["outcome"], "input_error") << c.name;
            EXPECT_EQ(a["message"], c.message) << c.name;
        } else {
            EXPECT_EQ(a["outcome"], "results") << c.name << ": " << r.out;
            EXPECT_EQ(a["check"]["outcome"], "judged") << c.name;
        }
    }
}

Json RunOneTexts() {
    Json texts = Json::object();
    for (int d = 0; d < 3; ++d) {
        texts["Vo" + std::to_string(d + 1)] = Sheet::Defaults().Cell(1, 2 * d);
        texts["Fo" + std::to_string(d + 1)] = Sheet::Defaults().Cell(1, 2 * d + 1);
    }
    return texts;
}

// The table an answer gives, sent back with run 1 alone: the same correction, no trial runs.
TEST(TrimRequest, StoredTableGivesTheFullJobsCorrection) {
    const Json full{{"fields", FieldsOf(Sheet::Defaults())},
                    {"decimal_symbol", ","},
                    {"trial_mass", TrialGrams}};
    const nlohmann::json first = Answer(full);
    const Json trim{{"decimal_symbol", ","},
                    {"run_1", RunOneTexts()},
                    {"influence_table", first["advice"]["influence_table"]}};
    const nlohmann::json second = Answer(trim);
    EXPECT_EQ(second["outcome"], "results");
    EXPECT_EQ(second["results"], first["results"]);
    // The trial runs are rebuilt from the table, not measured: their strength is not judged.
    EXPECT_EQ(first["advice"]["trial_runs"].size(), 3u);
    EXPECT_TRUE(second["advice"]["trial_runs"].is_null()) << second["advice"]["trial_runs"];
    // Nor is a trial run to redo named (here, where the coarse accuracy proves no bound and
    // the full job names one): a trim makes no new trial runs.
    const Json coarse{{"amplitude_percent", 10}, {"phase_degrees", 10}};
    Json fullCoarse = full;
    fullCoarse["accuracy"] = coarse;
    Json trimCoarse = trim;
    trimCoarse["accuracy"] = coarse;
    const nlohmann::json firstCoarse = Answer(fullCoarse);
    const nlohmann::json secondCoarse = Answer(trimCoarse);
    EXPECT_FALSE(firstCoarse["advice"]["redo_run"].is_null());
    EXPECT_TRUE(secondCoarse["advice"]["redo_run"].is_null()) << secondCoarse["advice"]["redo_run"];
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(second["advice"]["weights"][k]["grams"].get<double>(),
                    first["advice"]["weights"][k]["grams"].get<double>(), 1e-9);
    }
    // A check run on the stored table: no trial weight can have been left on.
    Json withCheck = trim;
    withCheck["check_run"] = CheckRunTexts(CheckRun(Weights(true)));
    withCheck["fitted"] = Fitted();
    const nlohmann::json judged = Answer(withCheck);
    EXPECT_EQ(judged["check"]["diagnosis"]["cause"], "angles_mirrored");
    for (const auto& fit : judged["check"]["diagnosis"]["misfits"])
        EXPECT_NE(fit["cause"], "trial_weight_left");
}

// A table stored in grams carries its trial mass, so a trim request can round the pieces to a
// weight step: the same pieces as the full job's on the same run 1. A table in percent of the
// trial weight has no grams to round to.
TEST(TrimRequest, WeightStepOnATableInGrams) {
    const Json full{{"fields", FieldsOf(Sheet::Defaults())},
                    {"decimal_symbol", ","},
                    {"trial_mass", TrialGrams},
                    {"positions", 8},
                    {"weight_step", 0.5}};
    const nlohmann::json first = Answer(full);
    ASSERT_EQ(first["outcome"], "results") << first;
    const nlohmann::json percentTable = Answer(Json{{"fields", FieldsOf(Sheet::Defaults())},
                                                    {"decimal_symbol", ","},
                                                    {"advice", true}})["advice"]["influence_table"];
    const Json trim{{"decimal_symbol", ","},
                    {"run_1", RunOneTexts()},
                    {"influence_table", first["advice"]["influence_table"]},
                    {"positions", 8},
                    {"weight_step", 0.5}};
    const nlohmann::json second = Answer(trim);
    ASSERT_EQ(second["outcome"], "results") << second;
    for (int k = 0; k < 3; ++k) {
        const nlohmann::json& pieces = second["advice"]["weights"][k]["fitted"];
        const nlohmann::json& expected = first["advice"]["weights"][k]["fitted"];
        ASSERT_EQ(pieces.size(), expected.size()) << "plane " << k + 1;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const double grams = pieces[i]["grams"].get<double>();
            EXPECT_EQ(pieces[i]["position"], expected[i]["position"]) << "plane " << k + 1;
            EXPECT_NEAR(grams, expected[i]["grams"].get<double>(), 1e-9) << "plane " << k + 1;
            EXPECT_NEAR(grams / 0.5, std::round(grams / 0.5), 1e-9) << "plane " << k + 1;
        }
    }
    Json inPercent = trim;
    inPercent["influence_table"] = percentTable;
    const nlohmann::json refused = Answer(inPercent);
    EXPECT_EQ(refused["outcome"], "input_error");
    EXPECT_EQ(refused["message"], "the weight step is in grams and needs the trial mass");
}

TEST(TrimRequest, RefusedAndMalformed) {
    const nlohmann::json table =
        Answer(Json{{"fields", FieldsOf(Sheet::Defaults())},
                    {"decimal_symbol", ","},
                    {"trial_mass", TrialGrams}})["advice"]["influence_table"];
    Json refusedText{{"decimal_symbol", ","}, {"run_1", RunOneTexts()}, {"influence_table", table}};
    refusedText["run_1"]["Vo2"] = "13;5";
    const nlohmann::json refused = Answer(refusedText);
    EXPECT_EQ(refused["outcome"], "refused");
    EXPECT_EQ(refused["messages"], nlohmann::json::array({"Неверно задан Vo2, пуск 1"}));

    Json both = refusedText;
    both["run_1"] = RunOneTexts();
    both["fields"] = FieldsOf(Sheet::Defaults());
    Json noTable = refusedText;
    noTable["run_1"] = RunOneTexts();
    noTable.erase("influence_table");
    Json shortTable = both;
    shortTable.erase("fields");
    shortTable["influence_table"]["amplitude"].erase(8);
    const std::pair<Json, std::string> cases[] = {
        {both, "\"run_1\" stands for the fields: give one or the other"},
        {noTable, "a trim request needs both \"run_1\" and \"influence_table\""},
        {shortTable,
         "\"influence_table\" is not as an answer gives it: {\"unit\": \"gram\" or "
         "\"percent_of_trial_weight\", \"trial_mass\": 3 positive numbers, \"amplitude\": 9 "
         "numbers of at least 0, \"phase_degrees\": 9 numbers}"},
    };
    for (const auto& [request, message] : cases) {
        const nlohmann::json a = Answer(request);
        EXPECT_EQ(a["outcome"], "input_error");
        EXPECT_EQ(a["message"], message);
    }
}

// A trim request counts in its stored table's unit of mass. Its own "trial_mass" is taken when
// it is the table's, and refused, with a word, when it says otherwise, rather than ignored.
struct OwnTrialMassCase {
    const char* name;
    bool tableInGrams;
    Json trialMass;
    const char* message; // empty: answered with results
};

const OwnTrialMassCase kOwnTrialMass[] = {
    {"TheTablesOwn", true, TrialGrams, ""},
    {"TheTablesOwnPerPlane", true, {TrialGrams, TrialGrams, TrialGrams}, ""},
    {"NullDropsIt", true, nullptr, ""},
    {"AnotherMass", true, 25.0,
     "\"trial_mass\" differs from the trial mass of the \"influence_table\", which a trim "
     "request counts in: leave it out or give the table's"},
    {"TableInPercent", false, TrialGrams,
     "\"trial_mass\" does not apply to an \"influence_table\" in percent of the trial weight: "
     "a trim request counts in its table's unit (a table stored from a job with \"trial_mass\" "
     "counts in grams)"},
};

TEST(TrimRequest, OwnTrialMassMustBeTheTables) {
    Json full{{"fields", FieldsOf(Sheet::Defaults())}, {"decimal_symbol", ","}, {"advice", true}};
    const nlohmann::json inPercent = Answer(full)["advice"]["influence_table"];
    full["trial_mass"] = TrialGrams;
    const nlohmann::json inGrams = Answer(full)["advice"]["influence_table"];
    for (const OwnTrialMassCase& c : kOwnTrialMass) {
        const Json trim{{"decimal_symbol", ","},
                        {"run_1", RunOneTexts()},
                        {"influence_table", c.tableInGrams ? inGrams : inPercent},
                        {"trial_mass", c.trialMass}};
        const nlohmann::json a = Answer(trim);
        if (*c.message) {
            EXPECT_EQ(a["outcome"], "input_error") << c.name;
            EXPECT_EQ(a["message"], c.message) << c.name;
        } else {
            EXPECT_EQ(a["outcome"], "results") << c.name << a.dump();
        }
    }
    // The command line's trial mass is for the run's jobs: a trim request's table stands.
    const Json trim{
        {"decimal_symbol", ","}, {"run_1", RunOneTexts()}, {"influence_table", inGrams}};
    const ProcessResult r = RunCalc({"--jsonl", "--trial-mass", "25"}, trim.dump() + "\n", Russian);
    const nlohmann::json a = nlohmann::json::parse(r.out);
    EXPECT_EQ(a["outcome"], "results") << r.out;
    EXPECT_EQ(a["advice"]["influence_table"]["trial_mass"], nlohmann::json({20.0, 20.0, 20.0}));
}

// Sheet mode: the same figures as a Russian section after the advice.
struct SheetCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> lines; // lines the output must hold
    std::string err;                // the first line of standard error
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

const SheetCase kSheetCases[] = {
    // The docs' example: at the default 5 %/5° every plane's 90 % range lies under its share
    // (the proved range, which decided before, held none under it: undecided).
    {"JudgedWithTolerance",
     {"--decimal-symbol", ",", "--trial-mass", "20", "--rotor", "500,1500,6.3,250,250,250",
      "--check-run", "1,1;40;0,9;200;0,5;300"},
     0,
     {"Заключение: остаточный дисбаланс в допуске",
      "Что делать: балансировка закончена, грузы оставить как есть.",
      "Допуск ISO 21940-11\tU доп 20052,90 г·мм\tв допуске",
      "Дисбаланс, плоск. 1\t465,65 г·мм\t7 % доли 6684,30 г·мм\t90 % проб: 5–10 %\tв допуске",
      "Дисбаланс, плоск. 2\t1093,79 г·мм\t16 % доли 6684,30 г·мм\t90 % проб: 13–21 %\tв "
      "допуске",
      "Причина\tнет (none)"},
     ""},
    {"JudgedWithinAtOnePercent",
     {"--decimal-symbol", ",", "--trial-mass", "20", "--accuracy", "1%,1deg", "--rotor",
      "500,1500,6.3,250,250,250", "--check-run", "1,1;40;0,9;200;0,5;300"},
     0,
     // At 1 %/1° the check run, 10 times the vibration predicted, fits no explanation: the
     // reference is to be checked, although the residual is within.
     {"Заключение: контрольный пуск не объясняется ни правильной установкой грузов, ни одной "
      "из проверенных ошибок",
      "Что делать: проверить отметку фазы, датчики и частоту вращения и повторить пуск 1; "
      "подгонка не рассчитывается.",
      "Допуск ISO 21940-11\tU доп 20052,90 г·мм\tв допуске",
      "Дисбаланс, плоск. 1\t465,65 г·мм\t7 % доли 6684,30 г·мм\t90 % проб: 7–7 %\tв допуске",
      "Причина\tнет (none)\tзамер не объясняется"},
     ""},
    // The repeatability widens the 90 % range.
    {"RepeatabilityWidensTheRange",
     {"--decimal-symbol", ",", "--trial-mass", "20", "--accuracy", "1%,1deg", "--repeatability",
      "3%,3deg", "--rotor", "500,1500,6.3,250,250,250", "--check-run", "1,1;40;0,9;200;0,5;300"},
     0,
     {"Дисбаланс, плоск. 1\t465,65 г·мм\t7 % доли 6684,30 г·мм\t90 % проб: 5–9 %\tв допуске"},
     ""},
    // At 5 %/5° more no bound holds at all; the 90 % range still decides (before: undecided,
    // with a line that no bound was proved).
    {"RepeatabilityLeavesNoBound",
     {"--decimal-symbol", ",", "--trial-mass", "20", "--accuracy", "1%,1deg", "--repeatability",
      "5%,5deg", "--rotor", "500,1500,6.3,250,250,250", "--check-run", "1,1;40;0,9;200;0,5;300"},
     0,
     {"Допуск ISO 21940-11\tU доп 20052,90 г·мм\tв допуске",
      "Дисбаланс, плоск. 1\t465,65 г·мм\t7 % доли 6684,30 г·мм\t90 % проб: 5–11 %\tв допуске",
      "Заключение: остаточный дисбаланс в допуске"},
     ""},
    {"RefusedCheckRunText",
     {"--decimal-symbol", ",", "--trial-mass", "20", "--check-run", "1,1;40;x;200;0,5;-3"},
     0,
     {"Неверно задан Vo2, контрольный пуск", "Неверно задан Fo3, контрольный пуск !!!"},
     ""},
    {"RotorWithoutCheckRun",
     {"--rotor", "500,1500,6.3,250,250,250"},
     64,
     {},
     "rotekar-calc: --rotor needs --check-run"},
    {"RotorWithoutTrialMass",
     {"--rotor", "500,1500,6.3,250,250,250", "--check-run", "1;2;3;4;5;6"},
     64,
     {},
     "rotekar-calc: --rotor needs --trial-mass: the tolerance counts in grams"},
    {"CheckRunOfFiveTexts",
     {"--check-run", "1;2;3;4;5"},
     64,
     {},
     "rotekar-calc: --check-run needs the six texts Vo1;Fo1;Vo2;Fo2;Vo3;Fo3 of the check run, "
     "got '1;2;3;4;5'"},
    {"RotorWithoutGrade",
     {"--trial-mass", "20", "--rotor", "500,1500,0,250,250,250", "--check-run", "1;2;3;4;5;6"},
     64,
     {},
     "rotekar-calc: --rotor needs M,N,G,R1,R2,R3 (kg, rpm, mm/s, the weights' radii in mm), "
     "optionally followed by three plane shares, got '500,1500,0,250,250,250'"},
    {"FittedPiecesAreJudged",
     {"--decimal-symbol", ",", "--trial-mass", "20", "--check-run", "1,1;40;0,9;200;0,5;300",
      "--fitted=1:9.29@53.39,2:25.32@183.82,3:26.48@23.24"},
     0,
     {"Причина\tнет (none)"},
     ""},
    {"FittedWithoutValue",
     {"--trial-mass", "20", "--fitted"},
     64,
     {},
     "rotekar-calc: --fitted needs a value"},
    {"FittedWithoutCheckRun",
     {"--trial-mass", "20", "--fitted", "1:5@10"},
     64,
     {},
     "rotekar-calc: --fitted needs --check-run"},
    {"FittedWithoutTrialMass",
     {"--check-run", "1;2;3;4;5;6", "--fitted", "1:5@10"},
     64,
     {},
     "rotekar-calc: --fitted needs --trial-mass: the pieces count in grams"},
};

class CheckRunSheet : public testing::TestWithParam<SheetCase> {};

TEST_P(CheckRunSheet, PrintsOrRefuses) {
    const SheetCase& c = GetParam();
    const ProcessResult r = RunCalc(c.args, Sheet::Defaults().Text(), Russian);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err);
    for (const std::string& line : c.lines)
        EXPECT_NE(r.out.find("\n" + line + "\n"), std::string::npos) << line << "\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(Sheets, CheckRunSheet, testing::ValuesIn(kSheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Values --fitted refuses; the usage error names the option and quotes the value.
struct BadFitted {
    const char* name;
    const char* value;
};

const BadFitted kBadFitted[] = {
    {"PlaneFour", "4:5@10"},
    {"PlaneZero", "0:5@10"},
    {"NegativeGrams", "1:-5@10"},
    {"CommaAsDecimalSymbol", "1:9,3@53"},
    {"WithoutAngle", "1:5"},
    {"WithoutPlane", "5@10"},
    {"AngleBeforePlane", "5@1:10"},
    {"EmptyPiece", "1:5@10,"},
    {"Empty", ""},
    {"InfiniteAngle", "1:5@1e999"},
    {"NotANumber", "1:nan@10"},
    {"PlaneWithFraction", "1.0:5@10"},
    {"AngleBeyondAnyPlace", "1:6@1e308"},
    {"AngleBeyondTenTurns", "1:6@3600.01"},
    {"NegativeAngleBeyondTenTurns", "1:6@-1e6deg"},
};

TEST(CheckRunSheet, BadFittedValuesAreUsageErrors) {
    for (const BadFitted& c : kBadFitted) {
        const ProcessResult r = RunCalc({"--decimal-symbol", ",", "--trial-mass", "20",
                                         "--check-run", "1;2;3;4;5;6", "--fitted", c.value},
                                        Sheet::Defaults().Text(), Russian);
        EXPECT_EQ(r.exitCode, 64) << c.name;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
                  "rotekar-calc: --fitted needs pieces P:G@A separated by commas (plane 1-3, "
                  "grams of at least 0, the result angle in degrees from -3600 to 3600), got '" +
                      std::string(c.value) + "'")
            << c.name;
    }
}

TEST(CheckRunSheet, FittedIsForASheet) {
    const ProcessResult r =
        RunCalc({"--jsonl", "--trial-mass", "20", "--fitted", "1:5@10"}, "", Russian);
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "rotekar-calc: --fitted judges one sheet's check run; JSON Lines requests carry "
              "\"fitted\" members");
}

// The same pieces given to sheet mode as --fitted and to JSON Lines as "fitted" give the same
// check run figures: the predicted vibration and the trim, as the sheet prints them.
struct FittedCase {
    const char* name;
    std::vector<std::array<double, 3>> pieces; // plane, grams, result angle
    const char* step;                          // next_step: weights to add with the trim only
};

const FittedCase kFittedCases[] = {
    {"OnePiecePerPlane", {{1, 9.294, 53.39}, {2, 25.316, 183.82}, {3, 26.484, 23.24}}, "trim"},
    {"TwoPiecesInPlaneOne",
     {{1, 6.0, 40.0}, {1, 4.0, 70.0}, {2, 25.316, 183.82}, {3, 26.484, 23.24}},
     "trim"},
    // The mistake is named: the pieces are to be moved.
    {"MirroredAngles",
     {{1, 9.294, 306.61}, {2, 25.316, 176.18}, {3, 26.484, 336.76}},
     "correct_placement"},
    // Plane 2's piece missing, which no candidate explains.
    {"NothingInPlaneTwo", {{1, 9.294, 53.39}, {3, 26.484, 23.24}}, "check_reference"},
};

std::string Number(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

TEST(CheckRunSheet, FittedGivesTheFiguresOfJsonLines) {
    // A check run off the one the correction predicts, so that the trim is not nothing.
    std::array<Complex, 3> v = CheckRun(Weights(false));
    for (int d = 0; d < 3; ++d)
        v[d] += 0.1 * Reading(0, d) * std::polar(1.0, 70.0 * Degree);
    const Json texts = CheckRunTexts(v);
    std::string checkRun;
    for (int d = 0; d < 3; ++d)
        checkRun += (d ? ";" : "") + texts["Vo" + std::to_string(d + 1)].get<std::string>() + ";" +
                    texts["Fo" + std::to_string(d + 1)].get<std::string>();
    std::string withoutFitted;
    for (const FittedCase& c : kFittedCases) {
        std::string option;
        Json fitted = Json::array();
        for (const auto& [plane, grams, angle] : c.pieces) {
            option += (option.empty() ? "" : ",") + Number(plane) + ":" + Number(grams) + "@" +
                      Number(angle);
            fitted.push_back(
                {{"plane", static_cast<int>(plane)}, {"grams", grams}, {"angle_degrees", angle}});
        }
        Json request = Request(texts);
        request.erase("rotor");
        request["fitted"] = fitted;
        const nlohmann::json a = Answer(request);
        ASSERT_EQ(a["check"]["outcome"], "judged") << c.name << a.dump();

        const std::vector<std::string> common{"--decimal-symbol", ",",     "--trial-mass", "20",
                                              "--check-run",      checkRun};
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--fitted", option});
        const ProcessResult r = RunCalc(args, Sheet::Defaults().Text(), Russian);
        ASSERT_EQ(r.exitCode, 0) << c.name << r.err;
        for (int d = 0; d < 3; ++d) {
            const std::string plane = std::to_string(d + 1);
            const nlohmann::json& p = a["check"]["planes"][d]["predicted"];
            const std::string predicted =
                "\nплоск. " + plane + "\tрасчёт " + Comma(p["amplitude"].get<double>(), 2) + "\t" +
                Comma(p["percent_of_run_1"].get<double>(), 2) + " % пуска 1\t";
            EXPECT_NE(r.out.find(predicted), std::string::npos) << c.name << predicted << r.out;
            EXPECT_EQ(a["check"]["next_step"], c.step) << c.name;
            if (std::string(c.step) != "trim") {
                EXPECT_TRUE(a["check"]["trim"]["add"].is_null()) << c.name;
                EXPECT_EQ(r.out.find("\nДобавить, плоск."), std::string::npos) << c.name << r.out;
                continue;
            }
            const nlohmann::json& add = a["check"]["trim"]["add"][d];
            const std::string trim = "\nДобавить, плоск. " + plane + "\t" +
                                     Comma(add["grams"].get<double>(), 2) + " г\t" +
                                     Comma(add["angle_degrees"].get<double>(), 2) + " град.";
            EXPECT_NE(r.out.find(trim), std::string::npos) << c.name << trim << r.out;
        }
        if (withoutFitted.empty())
            withoutFitted = RunCalc(common, Sheet::Defaults().Text(), Russian).out;
        // The advised pieces are not these (mirrored, split, one left out, or rounded
        // differently): the option must change the section.
        EXPECT_NE(r.out, withoutFitted) << c.name;
    }
}

// The causes with a fitted parameter, in JSON (cause, plane, scale, angle_degrees) and in the
// sheet's text (the Russian name with the move and the key): one weight acting 1.5 times as
// strongly as it should, and a check run turned by 60° after a correction half as large as
// advised (a turn of a check run near zero moves nothing).
struct FittedCauseCase {
    const char* name;
    double share;       // the pieces on the rotor, as a share of the correction
    int scaledPlane;    // 0-2, or −1
    double scale;       // of that plane's weight
    double turnDegrees; // of every phase of the check run
    const char* cause;
    const char* line;
};

const FittedCauseCase kFittedCauses[] = {
    {"WeightOfPlaneTwoActsOneAndAHalfTimes", 1.0, 1, 1.5, 0.0, "weight_scale",
     "\nПричина\tгруз плоск. 2 действует в 1,50 раза от расчётного (радиус или масса не те): "
     "сделайте груз плоск. 2 равным 1/1,50 нынешнего, проверьте его радиус (weight_scale)\n"},
    {"CheckRunTurnedSixty", 0.5, -1, 1.0, 60.0, "reference_shift",
     "\nПричина\tфазы контрольного пуска сдвинуты на 60,00 град. (как отсчёты фазы): проверьте "
     "отметку фазы, датчики и скорость и повторите пуск 1 (reference_shift)\n"},
};

TEST(CheckRun, NamesAFittedCauseWithItsParameter) {
    for (const FittedCauseCase& c : kFittedCauses) {
        std::array<Complex, 3> w = Weights(false);
        std::string option;
        Json fitted = Json::array();
        for (int k = 0; k < 3; ++k) {
            w[k] *= c.share;
            option += (k ? "," : "") + std::to_string(k + 1) + ":" + Number(kGrams[k] * c.share) +
                      "@" + Number(kAngle[k]);
            fitted.push_back(
                {{"plane", k + 1}, {"grams", kGrams[k] * c.share}, {"angle_degrees", kAngle[k]}});
        }
        if (c.scaledPlane >= 0)
            w[c.scaledPlane] *= c.scale;
        std::array<Complex, 3> v = CheckRun(w);
        for (Complex& x : v)
            x *= std::polar(1.0, c.turnDegrees * Degree);
        Json request = Request(CheckRunTexts(v));
        request["fitted"] = fitted;
        const nlohmann::json a = Answer(request);
        ASSERT_EQ(a["check"]["outcome"], "judged") << c.name << a.dump();
        const nlohmann::json& d = a["check"]["diagnosis"];
        EXPECT_EQ(d["cause"], c.cause) << c.name;
        if (c.scaledPlane >= 0) {
            EXPECT_EQ(d["plane"], c.scaledPlane + 1) << c.name;
            EXPECT_NEAR(d["scale"].get<double>(), c.scale, 1e-4) << c.name;
            EXPECT_TRUE(d["angle_degrees"].is_null()) << c.name;
        } else {
            EXPECT_TRUE(d["plane"].is_null()) << c.name;
            EXPECT_TRUE(d["scale"].is_null()) << c.name;
            EXPECT_NEAR(d["angle_degrees"].get<double>(), c.turnDegrees, 1e-3) << c.name;
        }

        const Json texts = CheckRunTexts(v);
        std::string checkRun;
        for (int k = 0; k < 3; ++k)
            checkRun += (k ? ";" : "") + texts["Vo" + std::to_string(k + 1)].get<std::string>() +
                        ";" + texts["Fo" + std::to_string(k + 1)].get<std::string>();
        const ProcessResult r = RunCalc({"--decimal-symbol", ",", "--trial-mass", "20",
                                         "--check-run", checkRun, "--fitted", option},
                                        Sheet::Defaults().Text(), Russian);
        ASSERT_EQ(r.exitCode, 0) << c.name << r.err;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << c.name << r.out;
    }
}

} // namespace
} // namespace rotekar::test
