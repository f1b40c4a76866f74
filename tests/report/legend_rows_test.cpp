// The plane pages' legends as rows: one entry where the residual and the check run predicted
// for the same pieces read alike, phases typed beyond a turn shown as typed and reduced, the
// job's vibration unit after every amplitude.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "legend_rows.h"
#include "report_content.h"
#include "report_request.h"

namespace rotekar::report {
namespace {

const std::string Fields =
    R"("fields": {"EditV10": "7,2", "EditF10": "238", "EditV11": "4,9", "EditF11": "114",
    "EditV12": "4,0", "EditF12": "79", "EditV13": "8,2", "EditF13": "123", "EditV20": "13,5",
    "EditF20": "296", "EditV21": "9,2", "EditF21": "347", "EditV22": "12,0", "EditF22": "292",
    "EditV23": "9,7", "EditF23": "231", "EditV30": "3,5", "EditF30": "128", "EditV31": "2,7",
    "EditF31": "251", "EditV32": "6,3", "EditF32": "396", "EditV33": "9,5", "EditF33": "43"},
    "decimal_symbol": ",", "trial_mass": 20, "positions": 8, "weight_step": 0.5)";
const std::string CheckRun =
    R"(,"check_run": {"Vo1": "1,1", "Fo1": "40", "Vo2": "0,9", "Fo2": "200", "Vo3": "0,5",
    "Fo3": "300"})";

ReportContent Compute(const std::string& members) {
    const auto read = ReadReportRequest("{" + Fields + members + "}");
    EXPECT_TRUE(std::holds_alternative<job::JobRequest>(read)) << std::get<std::string>(read);
    return ComputeReport(std::get<job::JobRequest>(read), ",");
}

std::vector<LegendMark> Marks(const std::vector<LegendRow>& rows) {
    std::vector<LegendMark> marks;
    for (const LegendRow& row : rows)
        marks.push_back(row.mark);
    return marks;
}

struct LegendCase {
    const char* name;
    std::string members;
    std::vector<LegendMark> tail; // the marks after run 1, the trial runs and the changes
};

std::ostream& operator<<(std::ostream& out, const LegendCase& c) {
    return out << c.name;
}

class PolarLegendTest : public ::testing::TestWithParam<LegendCase> {};

TEST_P(PolarLegendTest, ShowsEachVectorOnce) {
    const LegendCase& c = GetParam();
    const ReportContent content = Compute(c.members);
    for (int plane = 1; plane <= 3; ++plane) {
        const std::vector<LegendRow> rows = PolarLegendRows(content, ViewOfPlane(content, plane));
        std::vector<LegendMark> expected{
            LegendMark::RunOne, LegendMark::TrialRun, LegendMark::TrialRun, LegendMark::TrialRun,
            LegendMark::Change, LegendMark::Change,   LegendMark::Change};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(Marks(rows), expected) << "plane " << plane;
        // No two entries read the same.
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = i + 1; j < rows.size(); ++j)
                EXPECT_FALSE(rows[i].caption == rows[j].caption && rows[i].values == rows[j].values)
                    << rows[i].caption;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, PolarLegendTest,
    ::testing::Values(
        LegendCase{"no_check_run", "", {LegendMark::Residual}},
        // The advised pieces on the rotor: the check run predicted is the residual.
        LegendCase{
            "advised_pieces", CheckRun, {LegendMark::PredictedCheck, LegendMark::MeasuredCheck}},
        LegendCase{"pieces_of_ones_own",
                   CheckRun + R"(,"fitted":[{"plane":2,"grams":25,"angle_degrees":180}])",
                   {LegendMark::Residual, LegendMark::PredictedCheck, LegendMark::MeasuredCheck}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolarLegendTest, SaysTheMergedEntryIsBoth) {
    const ReportContent content = Compute(CheckRun);
    const std::vector<LegendRow> rows = PolarLegendRows(content, ViewOfPlane(content, 1));
    EXPECT_EQ(rows[7].caption,
              "Остаток после установки грузов (расчёт) = контрольный пуск, расчёт");
    EXPECT_EQ(rows[7].values, "0,09 ед., 206,30°");
}

// Readings as the calculation took them, the unit the job names, and a phase typed beyond a
// turn as typed after it.
TEST(ReadingValueTest, ShowsThePhaseAsReadAndReduced) {
    const ReportContent plain = Compute("");
    EXPECT_EQ(ReadingValue(plain, 1, 1), "7,20 ед., 238,00°");
    EXPECT_EQ(ReadingValue(plain, 3, 3), "6,30 ед., 36,00° (введено 396°)");
    const ReportContent named = Compute(R"(,"job":{"vibration_unit":"мм/с СКЗ"})");
    EXPECT_EQ(ReadingValue(named, 3, 4), "9,50 мм/с СКЗ, 43,00°");
}

// The rotor's legend: the correction, the positions, the pieces, the spread; the fitted pieces
// with their sum when the request names them.
TEST(RotorLegendTest, ListsWhatTheScaleShows) {
    const ReportContent advised = Compute(CheckRun);
    const PlaneView view = ViewOfPlane(advised, 1);
    EXPECT_TRUE(view.needsWeight);
    EXPECT_EQ(Marks(RotorLegendRows(advised, view)),
              (std::vector<LegendMark>{LegendMark::Correction, LegendMark::Positions,
                                       LegendMark::Pieces, LegendMark::Spread}));
    const ReportContent fitted =
        Compute(CheckRun + R"(,"fitted":[{"plane":2,"grams":25,"angle_degrees":180}])");
    const std::vector<LegendRow> rows = RotorLegendRows(fitted, ViewOfPlane(fitted, 2));
    EXPECT_EQ(Marks(rows), (std::vector<LegendMark>{LegendMark::Correction, LegendMark::Positions,
                                                    LegendMark::Pieces, LegendMark::Fitted,
                                                    LegendMark::FittedSum, LegendMark::Spread}));
    EXPECT_EQ(rows[3].values, "25,00 г, F 180,00°");
}

} // namespace
} // namespace rotekar::report
