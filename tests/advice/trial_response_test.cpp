// The weak-trial flag on the change vector a trial weight made, and the run the advice
// names for repeating, against what perturbing each run's readings really does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <random>

#include "correction.h"
#include "correction_bound.h"
#include "job_advice.h"
#include "synthetic_job.h"
#include "trial_response.h"

namespace rotekar::advice {
namespace {

using test::BuildJob;
using test::Polar;
using test::SyntheticJob;

// ε for 5 %, 5°.
const double kReadingError = ReadingRelativeError({5.0, 5.0});

// Run 1 reads 1 in every plane; trial run 2 changes plane 1 as given, runs 3 and 4 act
// strongly on their own planes.
SyntheticJob PlaneOneChange(std::array<Polar, PlaneCount> column) {
    return {{{{1, 0}, {1, 120}, {1, 240}}},
            {{{{column[0], {0, 0}, {0, 0}}},
              {{column[1], {2, 90}, {0, 0}}},
              {{column[2], {0, 0}, {2, 200}}}}}};
}

// The influence vector of an amplitude change in percent and a phase change in degrees from
// a reading of 1 at 0°.
Polar Change(double amplitudePercent, double phaseDegrees) {
    const std::complex<double> v =
        std::polar(1.0 + amplitudePercent / 100.0, phaseDegrees / DegreesPerRadian) - 1.0;
    return {std::abs(v), std::arg(v) * DegreesPerRadian};
}

struct WeakCase {
    const char* name;
    std::array<Polar, PlaneCount> column; // run 2's change in planes 1-3
    bool weak;
};

const WeakCase kWeakCases[] = {
    // |1.29·e^(i·29°) − 1| = 0.64 of run 1, 2.7 times its reading error: the field rule's
    // amplitude and phase alone are under 30, the vector is not.
    {"PlusTwentyNinePercentAndDegrees", {{Change(29, 29), {0, 0}, {0, 0}}}, false},
    // 0.31 of run 1, but only 1.3 times the error of the two readings it comes from.
    {"PlusThirtyOnePercentOnly", {{Change(31, 0), {0, 0}, {0, 0}}}, true},
    {"PlusSixtyPercentOnly", {{Change(60, 0), {0, 0}, {0, 0}}}, false},
    {"ThirtyDegreesOnly", {{Change(0, 30), {0, 0}, {0, 0}}}, false},
    {"TenPercentAndTenDegrees", {{Change(10, 10), {0, 0}, {0, 0}}}, true},
    // Its own plane barely moved, plane 2 by 0.8 of run 1: the column is well measured.
    {"StrongInAnotherPlane", {{Change(2, 1), {0.8, 30}, {0, 0}}}, false},
    {"NothingAnywhere", {{{0, 0}, {0, 0}, {0, 0}}}, true},
};

TEST(WeakTrialTest, JudgesTheChangeVectorOverTheColumn) {
    for (const WeakCase& c : kWeakCases) {
        const BalancingJob job = BuildJob(PlaneOneChange(c.column));
        const auto runs = JudgeTrialRuns(job.sheet, nullptr, kReadingError);
        EXPECT_EQ(runs[0].weak, c.weak) << c.name;
        EXPECT_FALSE(runs[1].weak) << c.name;
        EXPECT_FALSE(runs[2].weak) << c.name;
    }
}

struct MonotoneCase {
    const char* name;
    std::array<Polar, PlaneCount> direction; // grown from 0.02 to 4 times
};

const MonotoneCase kMonotoneCases[] = {
    {"AlongRunOne", {{{1, 0}, {0, 0}, {0, 0}}}},
    {"AgainstRunOne", {{{1, 180}, {0, 0}, {0, 0}}}},
    {"Across", {{{1, 90}, {0, 0}, {0, 0}}}},
    {"TwoPlanes", {{{0.5, 200}, {1, 300}, {0, 0}}}},
    {"ThreePlanes", {{{0.3, 10}, {0.4, 250}, {0.6, 130}}}},
};

TEST(WeakTrialTest, ALargerChangeNeverTurnsARunWeak) {
    for (const MonotoneCase& c : kMonotoneCases) {
        bool seenStrong = false;
        for (int step = 1; step <= 200; ++step) {
            std::array<Polar, PlaneCount> column = c.direction;
            for (Polar& p : column)
                p.amplitude *= 0.02 * step;
            const BalancingJob job = BuildJob(PlaneOneChange(column));
            const bool weak = JudgeTrialRuns(job.sheet, nullptr, kReadingError)[0].weak;
            EXPECT_FALSE(seenStrong && weak) << c.name << " at " << 0.02 * step;
            seenStrong = seenStrong || !weak;
        }
        EXPECT_TRUE(seenStrong) << c.name;
    }
}

// The largest change of any plane's weight, in multiples of its trial weight, over many
// draws that move only run `run`'s readings within 5 %, 5° (the corners included).
double SimulatedShift(const BalancingJob& job, int run) {
    const CorrectionOutcome exact = [&] {
        InfluenceTable table = job.influence;
        return ComputeCorrection(job.sheet, job.trialMass, table);
    }();
    const auto weight = [](const CorrectionResult& r, int k) {
        return std::polar(r.mass[k] / 100.0, -r.angle[k] / DegreesPerRadian);
    };
    std::mt19937_64 generator(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    double largest = 0.0;
    for (int draw = 0; draw < 4000; ++draw) {
        ReadingSheet sheet = job.sheet;
        for (int p = 0; p < PlaneCount; ++p) {
            double a = uniform(generator);
            double b = uniform(generator);
            if (draw % 2 == 0) { // a corner of the accuracy
                a = a < 0.0 ? -1.0 : 1.0;
                b = b < 0.0 ? -1.0 : 1.0;
            }
            sheet.Amplitude[run - 1][p] *= 1.0 + 0.05 * a;
            sheet.Phase[run - 1][p] += 5.0 / DegreesPerRadian * b;
        }
        InfluenceTable table = job.influence;
        const CorrectionOutcome moved = ComputeCorrection(sheet, job.trialMass, table);
        if (moved.status != CorrectionStatus::Results)
            return INFINITY;
        for (int k = 0; k < PlaneCount; ++k)
            largest =
                std::max(largest, std::abs(weight(moved.result, k) - weight(exact.result, k)));
    }
    return largest;
}

struct RedoCase {
    const char* name;
    bool defaultSheet;
    SyntheticJob job;
    bool named; // a run is weak or no bound holds
};

const RedoCase kRedoCases[] = {
    {"DefaultSheet", true, {}, false},
    {"WeakTrial", false, test::WeakTrial, true},
    // Runs 3 and 4 both weak; run 4's weight also barely moves the other planes.
    {"TwoWeakRuns",
     false,
     {{{{10, 0}, {10, 120}, {10, 240}}},
      {{{{{8, 90}, {0.3, 0}, {0.2, 0}}},
        {{{0.3, 0}, {1.5, 90}, {0.3, 0}}},
        {{{0.2, 0}, {0.3, 0}, {1, 330}}}}}},
     true},
    {"WellSeparated", false, test::WellSeparated, false},
};

TEST(RedoRunTest, PointsAtTheRunWhoseErrorsMoveTheCorrectionMost) {
    for (const RedoCase& c : kRedoCases) {
        JobOutcome outcome;
        BalancingJob job;
        if (c.defaultSheet) {
            job = test::DefaultSheetJob(outcome);
        } else {
            job = BuildJob(c.job);
            outcome = job.CalculateCorrection(",");
        }
        ASSERT_EQ(outcome.status, JobStatus::Results) << c.name;
        const auto advice = AdviseJob(job, outcome, {});
        ASSERT_TRUE(advice && advice->bound) << c.name;

        std::array<double, PlaneCount> simulated{};
        for (int run = 2; run <= RunCount; ++run)
            simulated[run - 2] = SimulatedShift(job, run);
        const auto most = [](const std::array<double, PlaneCount>& shifts) {
            return static_cast<int>(std::max_element(shifts.begin(), shifts.end()) -
                                    shifts.begin()) +
                   2;
        };
        EXPECT_EQ(most(advice->bound->runShift), most(simulated)) << c.name;
        EXPECT_EQ(advice->redoRun.has_value(), c.named) << c.name;
        if (advice->redoRun) {
            EXPECT_EQ(*advice->redoRun, most(simulated)) << c.name;
        }
    }
}

} // namespace
} // namespace rotekar::advice
