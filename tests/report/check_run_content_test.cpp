// The check run in the report: judged as rotekar-calc judges it, with the pieces the request
// names or else the advised ones, and the vectors the plots draw worked out here again from
// the calculator's influence table.
#include <gtest/gtest.h>

#include <complex>
#include <numbers>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "report_content.h"
#include "report_request.h"

namespace rotekar::report {
namespace {

// The example job: the calculator window's default readings, a 20 g trial weight, 8
// positions, 0.5 g steps.
const std::string Fields =
    R"("fields": {"EditV10": "7,2", "EditF10": "238", "EditV11": "4,9", "EditF11": "114",
    "EditV12": "4,0", "EditF12": "79", "EditV13": "8,2", "EditF13": "123", "EditV20": "13,5",
    "EditF20": "296", "EditV21": "9,2", "EditF21": "347", "EditV22": "12,0", "EditF22": "292",
    "EditV23": "9,7", "EditF23": "231", "EditV30": "3,5", "EditF30": "128", "EditV31": "2,7",
    "EditF31": "251", "EditV32": "6,3", "EditF32": "396", "EditV33": "9,5", "EditF33": "43"},
    "decimal_symbol": ",", "trial_mass": 20, "positions": 8, "weight_step": 0.5)";
const std::string CheckRun =
    R"("check_run": {"Vo1": "1,1", "Fo1": "40", "Vo2": "0,9", "Fo2": "200", "Vo3": "0,5",
    "Fo3": "300"})";

struct FittedPiece {
    int plane;
    double grams;
    double angleDegrees; // as F
};

struct CheckCase {
    const char* name;
    std::string members;              // after the fields
    bool judged;                      // a check section at all
    std::vector<std::string> refused; // the messages in its place
    std::vector<FittedPiece> fitted;  // the pieces named; empty: the advised ones
};

std::ostream& operator<<(std::ostream& out, const CheckCase& c) {
    return out << c.name;
}

ReportContent Compute(const std::string& members) {
    const auto read = ReadReportRequest("{" + Fields + members + "}");
    EXPECT_TRUE(std::holds_alternative<job::JobRequest>(read)) << std::get<std::string>(read);
    return ComputeReport(std::get<job::JobRequest>(read), ",");
}

std::complex<double> Radians(double amplitude, double degrees) {
    return std::polar(amplitude, degrees * std::numbers::pi / 180.0);
}

class CheckRunContentTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckRunContentTest, JudgesTheWeightsOnTheRotor) {
    const CheckCase& c = GetParam();
    const ReportContent content = Compute(c.members);
    ASSERT_EQ(content.outcome.status, JobStatus::Results);
    ASSERT_EQ(content.check.has_value(), c.judged);
    if (!c.judged)
        return;
    const CheckRunContent& check = *content.check;
    if (!c.refused.empty()) {
        EXPECT_EQ(check.lines, c.refused);
        EXPECT_TRUE(check.conclusion.empty());
        EXPECT_FALSE(check.measured.has_value());
        EXPECT_FALSE(check.predicted.has_value());
        return;
    }
    ASSERT_TRUE(check.measured && check.predicted);
    // rotekar-calc's conclusion and instruction kept apart (the first page words its own),
    // the section from its title on, and no cause line that names none.
    ASSERT_EQ(check.conclusion.size(), 2u);
    ASSERT_GE(check.lines.size(), 1u);
    EXPECT_EQ(check.conclusion[0].rfind("Заключение: ", 0), 0u) << check.conclusion[0];
    EXPECT_EQ(check.conclusion[1].rfind("Что делать: ", 0), 0u) << check.conclusion[1];
    EXPECT_EQ(check.lines[0], "Контрольный пуск\tрасчёт и замер, фаза как у отсчётов");
    ASSERT_TRUE(check.judged.has_value());
    for (const std::string& line : check.lines) {
        EXPECT_NE(line.rfind("Заключение: ", 0), 0u) << line;
        // In the report's vocabulary: доводка, отметчик оборотов.
        EXPECT_EQ(line.find("одгон"), std::string::npos) << line;
        EXPECT_EQ(line.find("отметку фазы"), std::string::npos) << line;
        if (check.judged->diagnosis.named.cause == advice::Cause::None) {
            EXPECT_NE(line, "Причина\tнет (none)");
        }
    }
    // The measured run as typed: 1,1 at 40°, 0,9 at 200°, 0,5 at 300°.
    const double typed[3][2] = {{1.1, 40}, {0.9, 200}, {0.5, 300}};
    const ReadingSheet& sheet = content.calculator.sheet;
    for (int d = 0; d < PlaneCount; ++d) {
        EXPECT_NEAR(std::abs((*check.measured)(d)-Radians(typed[d][0], typed[d][1])), 0, 1e-12);
        // Run 1 plus, per piece, the influence table's change over the 20 g that made it,
        // turned to the piece's angle (a weight at F acts as e^(−iF)).
        std::complex<double> predicted = std::polar(sheet.Amplitude[0][d], sheet.Phase[0][d]);
        const auto add = [&](int plane, double grams, double degrees) {
            const PolarValue& t = content.calculator.influence.T[d][plane - 1];
            predicted += std::polar(t.magnitude, t.angle) / 20.0 * Radians(grams, -degrees);
        };
        if (c.fitted.empty()) {
            for (int k = 0; k < PlaneCount; ++k)
                for (const auto& piece : (*content.advice->weights)[k].fitted)
                    add(k + 1, piece.mass, piece.angleDegrees);
        } else {
            for (const FittedPiece& piece : c.fitted)
                add(piece.plane, piece.grams, piece.angleDegrees);
        }
        EXPECT_NEAR(std::abs((*check.predicted)(d)-predicted), 0, 1e-9) << "plane " << d + 1;
    }
    // With the advised pieces the prediction is the residual the advice shows.
    if (c.fitted.empty()) {
        for (int d = 0; d < PlaneCount; ++d)
            EXPECT_NEAR(std::abs((*check.predicted)(d)), (*content.advice->residual)[d].amplitude,
                        1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CheckRunContentTest,
    ::testing::Values(
        CheckCase{"no_check_run", "", false, {}, {}},
        CheckCase{"advised_pieces", ", " + CheckRun, true, {}, {}},
        CheckCase{"with_rotor",
                  ", " + CheckRun +
                      R"(, "rotor": {"mass_kg": 500, "speed_rpm": 1500, "grade_mm_s": 6.3,
                      "radius_mm": [250, 250, 250]})",
                  true,
                  {},
                  {}},
        CheckCase{"fitted_pieces",
                  ", " + CheckRun +
                      R"(, "fitted": [{"plane": 1, "grams": 9, "angle_degrees": 50},
                      {"plane": 2, "grams": 25, "angle_degrees": 200},
                      {"plane": 3, "grams": 12, "angle_degrees": 0},
                      {"plane": 3, "grams": 14.5, "angle_degrees": 45}])",
                  true,
                  {},
                  {{1, 9, 50}, {2, 25, 200}, {3, 12, 0}, {3, 14.5, 45}}},
        CheckCase{
            "refused_texts",
            R"(, "check_run": {"Vo1": "1,1", "Fo1": "40", "Vo2": "-0,9", "Fo2": "200",
                  "Vo3": "0,5", "Fo3": "x"})",
            true,
            {"Неверно задан Vo2, контрольный пуск !!!", "Неверно задан Fo3, контрольный пуск"},
            {}},
        // A check run turns the advice on, as it does for rotekar-calc --jsonl.
        CheckCase{"advice_false", ", " + CheckRun + R"(, "advice": false)", true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::report
