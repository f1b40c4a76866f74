// The one next step after a check run, from what the check run showed, and when a trim is
// expected to help.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "next_step.h"

namespace rotekar::advice {
namespace {

// One set of findings and the step they must lead to. The findings are a verdict, a cause and
// three flags: the first leads to CheckReference, the second to CorrectPlacement, and the third
// says whether a trim is expected to help.
struct StepCase {
    const char* name;
    CheckFindings findings;
    NextStep step;
};

// No verdict at all, as distinct from Verdict::NoTolerance. The rows expect the same step from
// both, Trim or Finished depending on the last flag.
constexpr std::optional<Verdict> NoRotor = std::nullopt;

// The rows fix an order of precedence. A named cause or the second flag wins over everything, even
// over the first flag, as WeightsMissing shows with both set. The first flag then wins over the
// verdict, and only after that do the verdict and the last flag decide.
const StepCase kSteps[] = {
    {"WithinIsFinished", {Verdict::Within, Cause::None, false, false, true}, NextStep::Finished},
    {"WithinAndNoTrimIsFinished",
     {Verdict::Within, Cause::None, false, false, false},
     NextStep::Finished},
    {"OverAndTrimHelps", {Verdict::Over, Cause::None, false, false, true}, NextStep::Trim},
    {"UndecidedAndTrimHelps",
     {Verdict::Undecided, Cause::None, false, false, true},
     NextStep::Trim},
    {"UndecidedAndTrimUseless",
     {Verdict::Undecided, Cause::None, false, false, false},
     NextStep::RepeatCheckRun},
    {"OverAndTrimUseless",
     {Verdict::Over, Cause::None, false, false, false},
     NextStep::RepeatCheckRun},
    // A named mistake comes before every verdict: the check run it spoiled decides nothing.
    {"MirroredWithin",
     {Verdict::Within, Cause::AnglesMirrored, false, false, true},
     NextStep::CorrectPlacement},
    {"WrongPlaneOver",
     {Verdict::Over, Cause::WrongPlane, false, false, true},
     NextStep::CorrectPlacement},
    {"SensorReversed",
     {Verdict::Undecided, Cause::SensorReversed, false, false, false},
     NextStep::CorrectPlacement},
    {"TrialWeightLeft",
     {NoRotor, Cause::TrialWeightLeft, false, false, true},
     NextStep::CorrectPlacement},
    {"WeightsMissing", {Verdict::Over, Cause::None, true, true, true}, NextStep::CorrectPlacement},
    {"WeightsMissingEvenWithin",
     {Verdict::Within, Cause::None, false, true, false},
     NextStep::CorrectPlacement},
    {"UnexplainedOver", {Verdict::Over, Cause::None, true, false, true}, NextStep::CheckReference},
    {"UnexplainedWithin",
     {Verdict::Within, Cause::None, true, false, false},
     NextStep::CheckReference},
    // Without a tolerance: trim while it helps, else nothing measurable is left to gain.
    {"NoRotorTrimHelps", {NoRotor, Cause::None, false, false, true}, NextStep::Trim},
    {"NoRotorTrimUseless", {NoRotor, Cause::None, false, false, false}, NextStep::Finished},
    {"NoToleranceTrimHelps",
     {Verdict::NoTolerance, Cause::None, false, false, true},
     NextStep::Trim},
    {"NoToleranceTrimUseless",
     {Verdict::NoTolerance, Cause::None, false, false, false},
     NextStep::Finished},
    {"NoRotorUnexplained", {NoRotor, Cause::None, true, false, true}, NextStep::CheckReference},
};

// Compares the keys and not the enum values, so that a failure prints readable words.
TEST(NextStep, DecidedFromTheFindings) {
    for (const StepCase& c : kSteps)
        EXPECT_EQ(NextStepKey(DecideNextStep(c.findings)), NextStepKey(c.step)) << c.name;
}

// The keys are written out here because DecidedFromTheFindings compares one key with another and
// would not notice a changed spelling.
TEST(NextStep, StableKeys) {
    EXPECT_EQ(NextStepKey(NextStep::Finished), "finished");
    EXPECT_EQ(NextStepKey(NextStep::Trim), "trim");
    EXPECT_EQ(NextStepKey(NextStep::CorrectPlacement), "correct_placement");
    EXPECT_EQ(NextStepKey(NextStep::RepeatCheckRun), "repeat_check_run");
    EXPECT_EQ(NextStepKey(NextStep::CheckReference), "check_reference");
}

TEST(NextStep, PlacementMistakes) {
    EXPECT_FALSE(PlacementMistake(Cause::None));
    for (const Cause c :
         {Cause::AnglesMirrored, Cause::WrongPlane, Cause::SensorReversed, Cause::TrialWeightLeft})
        EXPECT_TRUE(PlacementMistake(c)) << CauseKey(c);
}

struct HelpCase {
    const char* name;
    double presentPercent;
    // A fraction, not a percentage: 0.1 means 10 % of the reading.
    double readingError;
    std::optional<double> afterP90; // none: no weights to add
    bool helps;
};

// The limit is half of presentPercent·(1 − readingError), and afterP90 must lie strictly below it,
// so 4.5 itself does not help. With an error of 1.5 the limit is negative and even 0.01 is too
// much. An infinite present value would pass this comparison, so NoRunOne needs a finite value to
// be demanded separately.
const HelpCase kHelp[] = {
    // 10 % now, at least 9 % within ε = 0.1: helps below 4.5 %.
    {"WellBelow", 10.0, 0.1, 1.0, true},
    {"JustBelowHalfTheLeast", 10.0, 0.1, 4.49, true},
    {"AtHalfTheLeast", 10.0, 0.1, 4.5, false},
    {"NotHalved", 10.0, 0.0, 6.0, false},
    {"NoWeights", 10.0, 0.1, std::nullopt, false},
    // A reading error beyond 1 lets the present vibration be anything down to 0.
    {"ErrorBeyondOne", 10.0, 1.5, 0.01, false},
    {"NotFinite", 10.0, 0.1, INFINITY, false},
    {"NoRunOne", INFINITY, 0.1, 1.0, false},
};

TEST(NextStep, TrimExpectedToHelp) {
    for (const HelpCase& c : kHelp) {
        std::optional<TrimSpread> spread;
        if (c.afterP90) {
            // Filled only when the row has a value, so NoWeights passes an empty optional.
            // percentP90 is the one figure set; the rest of TrimSpread keeps its defaults, and the
            // expected answers must not depend on it.
            spread.emplace();
            spread->percentP90 = *c.afterP90;
        }
        EXPECT_EQ(TrimExpectedToHelp(c.presentPercent, c.readingError, spread), c.helps) << c.name;
    }
}

} // namespace
} // namespace rotekar::advice
