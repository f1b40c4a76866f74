// The balancing job: 24 texts in, one outcome out, the influence table kept between
// calculations as the calculator window keeps it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "balancing_job.h"
#include "sheet.h"

namespace rotekar {
namespace {

using test::Fo;
using test::HugeAmplitudes;
using test::RunTwoEqualToRunOne;
using test::Sheet;
using test::Vo;
using Texts = std::array<std::string, ResultCount>;

struct JobCase {
    const char* name;
    Sheet sheet;
    const char* decimalSymbol;
    JobStatus status;
    std::vector<std::string> messages;
    Texts texts; // with results
};

void PrintTo(const JobCase& c, std::ostream* os) {
    *os << c.name;
}

class BalancingJobTest : public ::testing::TestWithParam<JobCase> {};

TEST_P(BalancingJobTest, GivesItsOutcome) {
    const JobCase& c = GetParam();
    BalancingJob job;
    const JobOutcome outcome = job.Calculate(c.sheet.texts, c.decimalSymbol);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.messages, c.messages);
    EXPECT_EQ(outcome.texts, c.texts);
}

// "Overflow" and "RunOneAtRestNeedsNoWeights" stand for the correction's tests of those
// sheets as well: the job's outcome holds the correction's status and texts.
const JobCase kJobCases[] = {
    {"DefaultsUnderComma",
     Sheet::Defaults(),
     ",",
     JobStatus::Results,
     {},
     {"46,47", "126,58", "132,42", "53,39", "183,82", "23,24"}},
    {"TextsWrittenWithTheSymbol",
     Sheet::Defaults()
         .Set(Vo(1, 1), "7.2")
         .Set(Vo(1, 2), "4.9")
         .Set(Vo(1, 3), "4.0")
         .Set(Vo(1, 4), "8.2")
         .Set(Vo(2, 1), "13.5")
         .Set(Vo(2, 2), "9.2")
         .Set(Vo(2, 3), "12.0")
         .Set(Vo(2, 4), "9.7")
         .Set(Vo(3, 1), "3.5")
         .Set(Vo(3, 2), "2.7")
         .Set(Vo(3, 3), "6.3")
         .Set(Vo(3, 4), "9.5"),
     ".",
     JobStatus::Results,
     {},
     {"46.47", "126.58", "132.42", "53.39", "183.82", "23.24"}},
    {"RefusedReadingsInPassOrder",
     Sheet::Defaults().Set(Fo(3, 4), "x").Set(Vo(1, 2), "-1").Set(Fo(2, 1), ""),
     ",",
     JobStatus::Refused,
     {"Неверно задан Vo1, пуск 2 !!!", "Неверно задан Fo2, пуск 1", "Неверно задан Fo3, пуск 4"},
     {}},
    {"ZeroDeterminant",
     RunTwoEqualToRunOne(),
     ",",
     JobStatus::ZeroDeterminant,
     {"Некорректная масса пробных грузов"},
     {}},
    {"Overflow", HugeAmplitudes(), ",", JobStatus::Overflow, {"Floating point overflow."}, {}},
    {"RunOneAtRestNeedsNoWeights",
     Sheet::Defaults().Set(Vo(1, 1), "0").Set(Vo(2, 1), "0").Set(Vo(3, 1), "0"),
     ",",
     JobStatus::Results,
     {},
     {"0,00", "0,00", "0,00", "н.д.", "н.д.", "н.д."}},
};

INSTANTIATE_TEST_SUITE_P(Sheets, BalancingJobTest, ::testing::ValuesIn(kJobCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BalancingJobStateTest, RefusedPassLeavesTheTableAndKeepsAcceptedReadings) {
    BalancingJob job;
    ASSERT_EQ(job.Calculate(Sheet::Defaults().texts, ",").status, JobStatus::Results);
    const InfluenceTable before = job.InfluenceTable;
    const JobOutcome refused =
        job.Calculate(Sheet::Defaults().Set(Vo(1, 1), "5").Set(Fo(3, 4), "?").texts, ",");
    EXPECT_EQ(refused.status, JobStatus::Refused);
    EXPECT_EQ(job.ReadingSheet.Amplitude[0][0], 5.0); // stored although the pass refused
    for (int d = 0; d < PlaneCount; ++d) {
        for (int i = 0; i < PlaneCount; ++i) {
            EXPECT_EQ(job.InfluenceTable.T[d][i].magnitude, before.T[d][i].magnitude);
            EXPECT_EQ(job.InfluenceTable.T[d][i].angle, before.T[d][i].angle);
        }
    }
}

TEST(BalancingJobStateTest, ZeroDeterminantStillRebuildsTheTable) {
    BalancingJob job;
    ASSERT_EQ(job.Calculate(RunTwoEqualToRunOne().texts, ",").status, JobStatus::ZeroDeterminant);
    EXPECT_EQ(job.InfluenceTable.T[0][0].magnitude, 0.0);
    EXPECT_GT(job.InfluenceTable.T[0][1].magnitude, 0.0);
}

TEST(BalancingJobStateTest, KeepsItsTableFromOneCalculationToTheNext) {
    // The same texts give other results (beyond the shown digits) after another calculation,
    // and a copy of the job carries the table with it.
    const ReadingTexts tiny = test::TinyChangeInPlaneOne().texts;
    BalancingJob fresh;
    BalancingJob used;
    ASSERT_EQ(used.Calculate(Sheet::Defaults().texts, ",").status, JobStatus::Results);
    BalancingJob copy = used;
    const JobOutcome alone = fresh.Calculate(tiny, ",");
    const JobOutcome after = used.Calculate(tiny, ",");
    ASSERT_EQ(alone.status, JobStatus::Results);
    ASSERT_EQ(after.status, JobStatus::Results);
    EXPECT_NE(alone.result.mass, after.result.mass);
    EXPECT_EQ(copy.Calculate(tiny, ",").result.mass, after.result.mass);
}

} // namespace
} // namespace rotekar
