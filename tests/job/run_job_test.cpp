// One run of a job, as every front end gets it: the correction on the 24 readings or on a
// stored table, the advice where it is asked for, and the check run judged only when the job
// has results; a stored table's trial runs are never taken for measured ones, and the front
// end's calculator keeps its table through a job on a stored table.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "job/run_job.h"
#include "sheet.h"
#include "unit_influence.h"

namespace rotekar::job {
namespace {

using test::Sheet;
using test::Vo;

const TypedRun CheckRun{"1,1", "40", "0,9", "200", "0,5", "300"};

// The default sheet's table per gram with 20 g trial weights, as an answer would store it.
StoredTable DefaultTable() {
    BalancingJob calculator;
    const JobOutcome outcome = calculator.Calculate(Sheet::Defaults().texts, ",");
    EXPECT_EQ(outcome.status, JobStatus::Results);
    return StoredTable{advice::InfluencePerUnitMass(calculator.influence, {20, 20, 20}), true};
}

JobRequest Defaults() {
    JobRequest request;
    request.readings = Sheet::Defaults().texts;
    request.decimalSymbol = ",";
    return request;
}

enum class Check { None, Judged, Refused };

struct RunCase {
    const char* name;
    std::function<JobRequest()> request;
    JobStatus status;
    bool advice;
    Check check;
    bool trialRunsMeasured; // with advice
};

std::ostream& operator<<(std::ostream& out, const RunCase& c) {
    return out << c.name;
}

class RunJobTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunJobTest, CalculatesAdvisesAndJudges) {
    const RunCase& c = GetParam();
    const JobRun run = RunJob(c.request(), ".");
    EXPECT_EQ(run.outcome.status, c.status);
    ASSERT_EQ(run.advice.has_value(), c.advice);
    if (run.advice) {
        EXPECT_EQ(run.advice->trialRunsMeasured, c.trialRunsMeasured);
    }
    ASSERT_EQ(run.check.has_value(), c.check != Check::None);
    if (run.check) {
        EXPECT_EQ(std::holds_alternative<JudgedCheckRun>(*run.check), c.check == Check::Judged);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RunJobTest,
    ::testing::Values(RunCase{"readings_alone", Defaults, JobStatus::Results, false, Check::None,
                              true},
                      RunCase{"advice",
                              [] {
                                  JobRequest r = Defaults();
                                  r.advice = true;
                                  return r;
                              },
                              JobStatus::Results, true, Check::None, true},
                      // A check run asks for the advice by itself.
                      RunCase{"check_run",
                              [] {
                                  JobRequest r = Defaults();
                                  r.checkRun = CheckRun;
                                  return r;
                              },
                              JobStatus::Results, true, Check::Judged, true},
                      RunCase{"check_run_refused",
                              [] {
                                  JobRequest r = Defaults();
                                  r.checkRun = CheckRun;
                                  r.checkRun->at(0) = "x";
                                  return r;
                              },
                              JobStatus::Results, true, Check::Refused, true},
                      // No correction, no check run judged; the refused readings give no advice.
                      RunCase{"check_run_on_refused_readings",
                              [] {
                                  JobRequest r = Defaults();
                                  r.readings[Vo(2, 3)] = "-1";
                                  r.checkRun = CheckRun;
                                  return r;
                              },
                              JobStatus::Refused, false, Check::None, true},
                      RunCase{"check_run_on_a_zero_determinant",
                              [] {
                                  JobRequest r = Defaults();
                                  r.readings = test::RunTwoEqualToRunOne().texts;
                                  r.checkRun = CheckRun;
                                  return r;
                              },
                              JobStatus::ZeroDeterminant, true, Check::None, true},
                      // The stored table's trial runs are rebuilt, not measured today.
                      RunCase{"stored_table",
                              [] {
                                  JobRequest r;
                                  r.decimalSymbol = ",";
                                  r.runOne = TypedRun{"7,2", "238", "13,5", "296", "3,5", "128"};
                                  r.storedTable = DefaultTable();
                                  return r;
                              },
                              JobStatus::Results, true, Check::None, false},
                      RunCase{"stored_table_with_check_run",
                              [] {
                                  JobRequest r;
                                  r.decimalSymbol = ",";
                                  r.runOne = TypedRun{"7,2", "238", "13,5", "296", "3,5", "128"};
                                  r.storedTable = DefaultTable();
                                  r.checkRun = CheckRun;
                                  return r;
                              },
                              JobStatus::Results, true, Check::Judged, false},
                      RunCase{"stored_table_run_one_refused",
                              [] {
                                  JobRequest r;
                                  r.decimalSymbol = ",";
                                  r.runOne = TypedRun{"-7,2", "238", "13,5", "296", "3,5", "128"};
                                  r.storedTable = DefaultTable();
                                  return r;
                              },
                              JobStatus::Refused, false, Check::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The correction on a stored table is the one the table's own job gives, and the front end's
// calculator keeps its table: the next job reads it as if the trim had not come between.
TEST(RunJobCalculator, StoredTableLeavesTheCalculatorAsItWas) {
    BalancingJob calculator;
    const JobRun own = RunJob(Defaults(), ".", calculator);
    ASSERT_EQ(own.outcome.status, JobStatus::Results);
    const InfluenceTable before = calculator.influence;

    JobRequest trim;
    trim.decimalSymbol = ",";
    trim.runOne = TypedRun{"7,2", "238", "13,5", "296", "3,5", "128"};
    trim.storedTable = DefaultTable();
    const JobRun stored = RunJob(trim, ".", calculator);
    ASSERT_EQ(stored.outcome.status, JobStatus::Results);
    for (int k = 0; k < PlaneCount; ++k)
        EXPECT_NEAR(stored.outcome.result.mass[k], own.outcome.result.mass[k],
                    1e-9 * own.outcome.result.mass[k]);
    for (int d = 0; d < PlaneCount; ++d) {
        for (int k = 0; k < PlaneCount; ++k) {
            EXPECT_EQ(calculator.influence.T[d][k].magnitude, before.T[d][k].magnitude);
            EXPECT_EQ(calculator.influence.T[d][k].angle, before.T[d][k].angle);
        }
    }
}

// The request's symbol stands where it names one, else the front end's.
TEST(RunJobCalculator, TakesTheRequestsSymbolFirst) {
    JobRequest request = Defaults();
    EXPECT_EQ(RunJob(request, ".").decimalSymbol, ",");
    request.decimalSymbol.reset();
    const JobRun run = RunJob(request, ".");
    EXPECT_EQ(run.decimalSymbol, ".");
    EXPECT_EQ(run.outcome.status, JobStatus::Refused); // "7,2" is no number with a point
}

} // namespace
} // namespace rotekar::job
