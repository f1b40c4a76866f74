// A job of any size as the report lays it out: every run, plane and reading in its table, the
// fit's column only when the job is overdetermined, the trial weights left on or removed, the
// conclusion's next step in the report's words, and the pieces on positions against the exact
// weight.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "conclusion_content.h"
#include "general_content.h"
#include "polar.h"
#include "report_content.h"
#include "report_request.h"

namespace rotekar::report {
namespace {

ReportContent Compute(const std::string& line) {
    const auto read = ReadReportRequest(line);
    EXPECT_TRUE(std::holds_alternative<job::JobRequest>(read)) << std::get<std::string>(read);
    return ComputeReport(std::get<job::JobRequest>(read), ",");
}

struct SizeCase {
    const char* name;
    std::string line;
    int planes = 0;
    int readings = 0; // M·S
    int runs = 0;     // the reference and the trial runs
    int weights = 0;  // trial weights over all runs
    bool fit = false;
    bool leftOn = false;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) {
    return out << c.name;
}

const std::string OnePlane =
    R"({"planes": 1, "sensors": ["опора"], "runs": [{"readings": [[4.0, 30]]},
    {"readings": [[6.0, 80]], "weights": [{"plane": 1, "grams": 20, "angle_degrees": 0}]}]})";
const std::string TwoPlane =
    R"({"planes": 2, "sensors": ["1 верт.", "1 гор.", "2 верт.", "2 гор."], "speeds_rpm": [1480],
    "runs": [{"readings": [[4.1, 212], [3.0, 305], [6.2, 87], [5.5, 170]]},
    {"readings": [[6.3, 250], [4.4, 331], [6.0, 95], [5.1, 178]],
     "weights": [{"plane": 1, "grams": 20, "angle_degrees": 0}]},
    {"readings": [[3.9, 205], [2.7, 296], [8.4, 118], [7.9, 199]],
     "weights": [{"plane": 2, "grams": 15, "angle_degrees": 90}]}]})";
// Two planes, two sensors at two speeds, three trial runs left on, one with two weights.
const std::string Overdetermined =
    R"({"planes": 2, "sensors": ["A", "B"], "speeds_rpm": [900, 1500],
    "trial_weights_left_on": true, "slow_roll": {"readings": [[0.1, 10], [0.1, 20], [0.1, 30], [0.1, 40]]},
    "runs": [{"readings": [[4, 30], [3, 100], [5, 200], [2, 300]]},
    {"readings": [[5, 50], [3.5, 120], [6, 210], [2.5, 280]],
     "weights": [{"plane": 1, "grams": 10, "angle_degrees": 45}]},
    {"readings": [[4.5, 70], [4, 140], [5.5, 230], [3, 260]],
     "weights": [{"plane": 2, "grams": 12, "angle_degrees": 180}]},
    {"readings": [[3.5, 60], [3.2, 150], [4.8, 250], [3.4, 250]],
     "weights": [{"plane": 1, "grams": 5, "angle_degrees": 270},
                 {"plane": 2, "grams": 5, "angle_degrees": 0}]}]})";
const std::string ThreePlane =
    R"({"planes": 3, "sensors": 3, "positions": 8, "weight_step": 0.5,
    "runs": [{"readings": [[7.2, 238], [13.5, 296], [3.5, 128]]},
    {"readings": [[4.9, 114], [9.2, 347], [2.7, 251]], "weights": [{"plane": 1, "grams": 20, "angle_degrees": 0}]},
    {"readings": [[4.0, 79], [12.0, 292], [6.3, 36]], "weights": [{"plane": 2, "grams": 20, "angle_degrees": 0}]},
    {"readings": [[8.2, 123], [9.7, 231], [9.5, 43]], "weights": [{"plane": 3, "grams": 20, "angle_degrees": 0}]}]})";

class GeneralSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(GeneralSizeTest, EveryRunPlaneAndReadingHasItsRow) {
    const SizeCase& c = GetParam();
    const ReportContent content = Compute(c.line);
    ASSERT_TRUE(content.general);
    const GeneralReportContent& general = *content.general;
    const std::string unit = "ед.";

    // Every run once over the reading tables, each with a row a reading.
    int columns = 0;
    for (const GeneralRows& table : GeneralReadingTables(general, unit, ",", 2)) {
        EXPECT_EQ(static_cast<int>(table.size()), c.readings + 1);
        columns += static_cast<int>(table.front().size()) - 1;
    }
    const bool slowRoll = general.request.job.slowRoll.has_value();
    EXPECT_EQ(columns, c.runs + (slowRoll ? 1 : 0));

    // Every plane once over the influence tables.
    int planes = 0;
    for (const GeneralRows& table : GeneralInfluenceTables(general, unit, ",", 2)) {
        EXPECT_EQ(static_cast<int>(table.size()), c.readings + 1);
        planes += static_cast<int>(table.front().size()) - 1;
    }
    EXPECT_EQ(planes, c.planes);

    const GeneralRows trials = GeneralTrialRows(general, ",");
    EXPECT_EQ(static_cast<int>(trials.size()), c.weights + 1);
    for (std::size_t r = 1; r < trials.size(); ++r)
        EXPECT_EQ(trials[r].back(), c.leftOn ? "оставлен на роторе" : "снят");

    EXPECT_EQ(static_cast<int>(GeneralCorrectionRows(general, ",").size()), c.planes + 1);
    const GeneralRows residual = GeneralResidualRows(general, unit, ",");
    EXPECT_EQ(static_cast<int>(residual.size()), c.readings + 1);
    EXPECT_EQ(residual.front().size(), c.fit ? 5u : 4u);
    EXPECT_EQ(GeneralResidualNote(general, unit, ",").find("наибольшая") != std::string::npos,
              c.fit);

    // The title names the planes; no check run: the conclusion says so, and what to do.
    EXPECT_EQ(ReportTitleText(content), GeneralTitle(c.planes));
    const Conclusion conclusion = BuildConclusion(content);
    EXPECT_TRUE(conclusion.verdict.starts_with("Допуск не оценён: контрольного пуска"));
    EXPECT_TRUE(conclusion.nextStep.starts_with("Дальше: установить корректирующие грузы"));
    EXPECT_TRUE(conclusion.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GeneralSizeTest,
    ::testing::Values(SizeCase{"OnePlane", OnePlane, 1, 1, 2, 1, false, false},
                      SizeCase{"TwoPlanesFourSensors", TwoPlane, 2, 4, 3, 2, false, false},
                      SizeCase{"ThreePlanes", ThreePlane, 3, 3, 4, 3, false, false},
                      SizeCase{"OverdeterminedLeftOn", Overdetermined, 2, 4, 4, 4, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeneralTitleTest, NamesEveryCountOfPlanes) {
    EXPECT_EQ(GeneralTitle(1), "Отчёт о балансировке ротора в одной плоскости");
    EXPECT_EQ(GeneralTitle(2), "Отчёт о балансировке ротора в двух плоскостях");
    EXPECT_EQ(GeneralTitle(8), "Отчёт о балансировке ротора в восьми плоскостях");
}

// The check run of the docs' one-plane job: judged, each next step in the report's words.
struct CheckCase {
    const char* name;
    std::string checkReadings;
    std::string gradeMmPerS;
    std::string step; // the next step's start, after "Дальше: "
    bool trim = false;
};

std::ostream& operator<<(std::ostream& out, const CheckCase& c) {
    return out << c.name;
}

class GeneralCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(GeneralCheckTest, TheConclusionSaysTheNextStep) {
    const CheckCase& c = GetParam();
    const std::string line =
        R"({"planes": 1, "sensors": ["опора"], "runs": [{"readings": [[4.0, 30]]},
        {"readings": [[6.0, 80]], "weights": [{"plane": 1, "grams": 20, "angle_degrees": 0}]}],
        "positions": 12, "weight_step": 1, "check_run": {"readings": [)" +
        c.checkReadings + R"(]}, "rotor": {"mass_kg": 20, "speed_rpm": 3000, "grade_mm_s": )" +
        c.gradeMmPerS + R"(, "radius_mm": [100]}})";
    const ReportContent content = Compute(line);
    ASSERT_TRUE(content.general && content.general->check);
    const Conclusion conclusion = BuildConclusion(content);
    EXPECT_TRUE(conclusion.nextStep.starts_with("Дальше: " + c.step)) << conclusion.nextStep;
    EXPECT_EQ(!conclusion.trimLines.empty(), c.trim);
    ASSERT_EQ(conclusion.rows.size(), 1u);
    EXPECT_EQ(conclusion.rows.front().front(), "опора");
    EXPECT_EQ(GeneralCheckRows(*content.general, "ед.", ",").size(), 2u);
    EXPECT_EQ(GeneralToleranceRows(*content.general, ",").size(), 2u);
    EXPECT_FALSE(WeightsFinal(content) != (c.step == "балансировка закончена"));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GeneralCheckTest,
    ::testing::Values(CheckCase{"Finished", "[0.5, 100]", "6.3", "балансировка закончена"},
                      CheckCase{"TrimOnAStrictGrade", "[0.3, 27]", "0.4", "доводка", true},
                      CheckCase{"WeightsMissing", "[4.0, 30]", "6.3", "контрольный пуск совпал"}),
    [](const auto& info) { return std::string(info.param.name); });

// The pieces of each plane stand on its positions and steps, and their vector sum is the
// exact weight within what the step can reach: half a step on each of the two pieces.
TEST(GeneralPiecesTest, PiecesSumToTheExactWeightWithinTheStep) {
    const ReportContent content = Compute(ThreePlane);
    ASSERT_TRUE(content.general);
    const GeneralReportContent& general = *content.general;
    for (int k = 0; k < 3; ++k) {
        std::complex<double> sum;
        for (const advice::FittedWeight& piece : CorrectionPieces(general, k)) {
            ASSERT_TRUE(piece.position);
            EXPECT_DOUBLE_EQ(piece.angleDegrees, *piece.position * 45.0);
            EXPECT_DOUBLE_EQ(piece.mass, std::round(piece.mass / 0.5) * 0.5);
            sum += std::polar(piece.mass, piece.angleDegrees / DegreesPerRadian);
        }
        const auto at = static_cast<std::size_t>(k);
        const std::complex<double> exact = std::polar(
            general.outcome.grams[at], general.outcome.angleDegrees[at] / DegreesPerRadian);
        EXPECT_LE(std::abs(sum - exact), 0.5) << "plane " << k + 1;
    }
}

} // namespace
} // namespace rotekar::report
