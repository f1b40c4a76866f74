// Known answers for the decision a check run ends with, through the job layer every front end
// uses: the verdict from the 90 % range, the one next step, and weights to add only with the
// trim. The docs' example (docs/rotekar-calc.md) is within and finished; a check run equal to
// run 1 is not finished; a phase reference moved after run 1 sends the technician back to it.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>

#include "check_advice.h"
#include "job/run_job.h"
#include "polar.h"
#include "sheet.h"

namespace rotekar::job {
namespace {

using advice::Complex;
using advice::ComplexVector;
using advice::NextStep;
using advice::Verdict;
using test::Fo;
using test::Sheet;
using test::Vo;

// The docs' example: --trial-mass 20 --positions 8 --weight-step 0.5 and its check run.
const TypedRun DocsCheckRun{"1,1", "40", "0,9", "200", "0,5", "300"};

advice::RotorData Rotor(double massKg, double speedRpm, double grade, double radiusMm) {
    advice::RotorData rotor;
    rotor.massKg = massKg;
    rotor.speedRpm = speedRpm;
    rotor.gradeMmPerS = grade;
    rotor.radiusMm = {radiusMm, radiusMm, radiusMm};
    return rotor;
}

JobRequest DocsRequest(const Sheet& sheet, const advice::RotorData& rotor) {
    JobRequest request;
    request.readings = sheet.texts;
    request.decimalSymbol = ",";
    request.advice = true;
    request.settings.trialGrams = std::array<double, PlaneCount>{20.0, 20.0, 20.0};
    request.settings.positions = 8;
    request.settings.weightStep = 0.5;
    request.rotor = rotor;
    return request;
}

std::string Comma(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", x);
    std::string s = text;
    s[s.find('.')] = ',';
    return s;
}

double Number(const std::string& text) {
    std::string point = text;
    const std::size_t comma = point.find(',');
    if (comma != std::string::npos)
        point[comma] = '.';
    return std::stod(point);
}

Complex ReadingOf(const Sheet& sheet, int plane, int run) {
    return std::polar(Number(sheet.texts[Vo(plane, run)]),
                      Number(sheet.texts[Fo(plane, run)]) / DegreesPerRadian);
}

TypedRun TextsOf(const ComplexVector& v) {
    TypedRun texts;
    for (int d = 0; d < PlaneCount; ++d) {
        double phase = std::arg(v(d)) * DegreesPerRadian;
        if (phase < 0.0)
            phase += 360.0;
        texts[2 * d] = Comma(std::abs(v(d)));
        texts[2 * d + 1] = Comma(phase);
    }
    return texts;
}

// The sheet with every later run's phase read `shift` degrees on: the phase reference moved
// after run 1.
Sheet ShiftedAfterRunOne(double shift) {
    Sheet sheet = Sheet::Defaults();
    for (int run = 2; run <= 4; ++run) {
        for (int plane = 1; plane <= PlaneCount; ++plane)
            sheet.Set(Fo(plane, run),
                      Comma(std::fmod(Number(sheet.texts[Fo(plane, run)]) + shift + 360.0, 360.0)));
    }
    return sheet;
}

// The check run the rotor truly gives with the advised pieces of `request`'s job on (the true
// table is the default sheet's), read with the reference `shift` degrees on.
TypedRun TrueCheckRun(const JobRequest& request, double shift) {
    const JobRun run = RunJob(request, ",");
    EXPECT_EQ(run.outcome.status, JobStatus::Results);
    const ComplexVector weights = advice::AdvisedWeights(run.outcome, run.advice, request.settings);
    const Sheet truth = Sheet::Defaults();
    ComplexVector v;
    for (int d = 0; d < PlaneCount; ++d) {
        v(d) = ReadingOf(truth, d + 1, 1);
        for (int k = 0; k < PlaneCount; ++k)
            v(d) +=
                (ReadingOf(truth, d + 1, k + 2) - ReadingOf(truth, d + 1, 1)) / 20.0 * weights(k);
    }
    return TextsOf(v * std::polar(1.0, shift / DegreesPerRadian));
}

struct DecisionCase {
    const char* name;
    advice::RotorData rotor;
    // The check run, from the request without it; the sheet is the default one shifted by
    // `shift` degrees after run 1.
    TypedRun (*checkRun)(const JobRequest& request);
    double shift;
    std::optional<Verdict> verdict; // none: not asserted
    NextStep step;
};

const advice::RotorData DocsRotor = Rotor(500, 1500, 6.3, 250);

const DecisionCase kDecisions[] = {
    // 7, 16 and 13 % of the share, 90 % ranges up to 21 %: within, finished, no trim (the
    // worst-case bound's verdict was undecided, and the trim gave 1.75 / 4.22 / 3.30 g).
    {"DocsExampleIsFinished", DocsRotor, [](const JobRequest&) { return DocsCheckRun; }, 0.0,
     Verdict::Within, NextStep::Finished},
    // The rotor with a looser tolerance: within, and still no weights.
    {"LooseToleranceIsFinished", Rotor(3200, 750, 16, 600),
     [](const JobRequest&) { return DocsCheckRun; }, 0.0, Verdict::Within, NextStep::Finished},
    // Nothing improved: the weights seem not to be on. At G 2.5 every plane but one is over
    // in its whole 90 % range; at the docs' G 6.3 planes 2 and 3 sit at 95 and 99 % of their
    // share, undecided. Either way the weights are to be checked, not trimmed.
    {"RunOneAgainIsOver", Rotor(500, 1500, 2.5, 250),
     [](const JobRequest& r) {
         TypedRun run;
         for (int d = 0; d < PlaneCount; ++d) {
             run[2 * d] = r.readings[Vo(d + 1, 1)];
             run[2 * d + 1] = r.readings[Fo(d + 1, 1)];
         }
         return run;
     },
     0.0, Verdict::Over, NextStep::CorrectPlacement},
    {"RunOneAgainAtTheDocsRotor", DocsRotor,
     [](const JobRequest& r) {
         TypedRun run;
         for (int d = 0; d < PlaneCount; ++d) {
             run[2 * d] = r.readings[Vo(d + 1, 1)];
             run[2 * d + 1] = r.readings[Fo(d + 1, 1)];
         }
         return run;
     },
     0.0, Verdict::Undecided, NextStep::CorrectPlacement},
    // The reference moved 60° after run 1: the trial runs and the check run are read turned.
    // The check run fits no placement; the reference is to be checked, and no weights given
    // (before: 462 / 211 / 259 g).
    {"MovedReferenceChecksTheReference", DocsRotor,
     [](const JobRequest& r) { return TrueCheckRun(r, 60.0); }, 60.0, std::nullopt,
     NextStep::CheckReference},
    {"MovedReferenceBackwards", DocsRotor,
     [](const JobRequest& r) { return TrueCheckRun(r, -45.0); }, -45.0, std::nullopt,
     NextStep::CheckReference},
};

TEST(CheckRunDecision, KnownAnswers) {
    for (const DecisionCase& c : kDecisions) {
        JobRequest request = DocsRequest(ShiftedAfterRunOne(c.shift), c.rotor);
        request.checkRun = c.checkRun(request);
        const JobRun run = RunJob(request, ",");
        ASSERT_TRUE(run.check.has_value()) << c.name;
        const auto* judged = std::get_if<JudgedCheckRun>(&*run.check);
        ASSERT_NE(judged, nullptr) << c.name;
        const advice::CheckAdvice& a = judged->advice;
        ASSERT_TRUE(a.tolerance.has_value()) << c.name;
        if (c.verdict) {
            EXPECT_EQ(a.tolerance->verdict, *c.verdict) << c.name;
        }
        EXPECT_EQ(advice::NextStepKey(a.nextStep), advice::NextStepKey(c.step)) << c.name;
        const bool trim = c.step == NextStep::Trim;
        EXPECT_EQ(a.trim.add.has_value(), trim) << c.name;
        EXPECT_EQ(a.trimSpread.has_value(), trim) << c.name;
    }
}

// A tight tolerance (G 0.4) on the docs' check run: over, and the trim is expected to cut the
// vibration far below half of what it is, so the trim is the next step and its weights given.
TEST(CheckRunDecision, OverGivesTheTrim) {
    JobRequest request = DocsRequest(Sheet::Defaults(), Rotor(500, 1500, 0.4, 250));
    request.checkRun = DocsCheckRun;
    const JobRun run = RunJob(request, ",");
    const advice::CheckAdvice& a = std::get<JudgedCheckRun>(*run.check).advice;
    EXPECT_EQ(a.tolerance->verdict, Verdict::Over);
    EXPECT_EQ(a.nextStep, NextStep::Trim);
    ASSERT_TRUE(a.trim.add.has_value());
    ASSERT_TRUE(a.trimSpread.has_value());
    EXPECT_TRUE(a.trimHelps);
}

} // namespace
} // namespace rotekar::job
