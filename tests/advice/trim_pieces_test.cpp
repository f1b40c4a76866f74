// The trim as pieces on the rotor's positions and steps, combined with the pieces on, and the
// moves that put a named mistake right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <vector>

#include "check_advice.h"
#include "job_advice.h"
#include "polar.h"
#include "synthetic_job.h"
#include "trim_pieces.h"

namespace rotekar::advice {
namespace {

Complex Weight(double mass, double angleDegrees) {
    return std::polar(mass, -angleDegrees / DegreesPerRadian);
}

// ---------------------------------------------------------------------------------------
// Where a piece's angle is a position's.

struct PositionCase {
    double angle;
    int positions;
    std::optional<int> expected;
};

TEST(TrimPieces, PositionAtFindsTypedAnglesOnly) {
    const PositionCase cases[] = {
        {90.0, 8, 2},
        {51.43, 7, 1},
        {359.998, 8, 0},
        {-90.0, 8, 6},
        {100.0, 8, std::nullopt},
        {51.42, 7, std::nullopt},
        {720.0, 12, 0},
    };
    for (const PositionCase& c : cases)
        EXPECT_EQ(PositionAt(c.angle, c.positions), c.expected) << c.angle << " of " << c.positions;
}

// ---------------------------------------------------------------------------------------
// Keep, remove, add against the pieces on, with a table that is the identity per gram: the
// rounding then puts each plane's new set as near its exact weight as the steps allow.

struct Expected {
    PieceAction action;
    int plane;
    std::optional<int> position;
    double angle;
    double mass;
};

struct ChangeCase {
    const char* name;
    std::optional<int> positions;
    std::optional<double> step;
    std::vector<RotorPiece> on;
    std::array<Complex, PlaneCount> trim; // exact weights to add
    std::vector<Expected> expected;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

Trim IdentityTrim(const std::vector<RotorPiece>& on, const std::array<Complex, PlaneCount>& add) {
    Trim trim;
    trim.updatedTable = ComplexMatrix::Identity();
    trim.addVector << add[0], add[1], add[2];
    // V(m) + C'·ΔW = 0: the exact trim leaves nothing.
    trim.afterMove = -trim.addVector;
    trim.add = ToMassCorrection(trim.addVector);
    (void)on;
    return trim;
}

const Complex None{0.0, 0.0};

const ChangeCase kChangeCases[] = {
    {"LargerByWholeStepsKeepsAndAddsBeside",
     8,
     1.0,
     {{0, 2, 90.0, 8.0}},
     {Weight(2.0, 90.0), None, None},
     {{PieceAction::Keep, 0, 2, 90.0, 8.0}, {PieceAction::Add, 0, 2, 90.0, 2.0}}},
    // A trim against a piece: less than half of it goes on opposite (3 g handled, 11 g
    // carried, against 8 g off, 5 g on and carried); more than half shortens the piece.
    {"SmallTrimAgainstAPieceGoesOnOpposite",
     8,
     1.0,
     {{0, 2, 90.0, 8.0}},
     {Weight(3.0, 270.0), None, None},
     {{PieceAction::Keep, 0, 2, 90.0, 8.0}, {PieceAction::Add, 0, 6, 270.0, 3.0}}},
    {"TrimCancellingMostOfAPieceShortensIt",
     8,
     1.0,
     {{0, 2, 90.0, 8.0}},
     {Weight(6.0, 270.0), None, None},
     {{PieceAction::Remove, 0, 2, 90.0, 8.0}, {PieceAction::Add, 0, 2, 90.0, 2.0}}},
    {"UnderHalfAStepKeepsEverything",
     8,
     1.0,
     {{0, 2, 90.0, 8.0}, {1, 5, 225.0, 3.0}},
     {Weight(0.3, 90.0), Weight(0.4, 10.0), None},
     {{PieceAction::Keep, 0, 2, 90.0, 8.0}, {PieceAction::Keep, 1, 5, 225.0, 3.0}}},
    // Equally good up to the rounding, 8 g beside the piece costs less than the piece
    // exchanged for 11 g at 135°.
    {"TurnedTrimGoesOnBesideThePiece",
     8,
     1.0,
     {{0, 2, 90.0, 8.0}},
     {Weight(8.0, 180.0), None, None},
     {{PieceAction::Keep, 0, 2, 90.0, 8.0}, {PieceAction::Add, 0, 4, 180.0, 8.0}}},
    // A piece at no position's angle (welded, say) stays: nothing to trim, nothing to change.
    {"PieceOffThePositionsStaysWithoutATrim",
     8,
     1.0,
     {{0, std::nullopt, 100.0, 8.0}},
     {None, None, None},
     {{PieceAction::Keep, 0, std::nullopt, 100.0, 8.0}}},
    {"UnroundedSplitWithoutAStep",
     4,
     std::nullopt,
     {{2, 1, 90.0, 4.0}},
     {None, None, Weight(3.0, 0.0)},
     {{PieceAction::Keep, 2, 1, 90.0, 4.0}, {PieceAction::Add, 2, 0, 0.0, 3.0}}},
    {"UnseenTrimWithoutAStepKeeps",
     8,
     std::nullopt,
     {{0, 2, 90.0, 8.0}},
     {Weight(0.001, 90.0), None, None},
     {{PieceAction::Keep, 0, 2, 90.0, 8.0}}},
    {"NoPositionsKeepsAndAddsAtTheAngleRounded",
     std::nullopt,
     1.0,
     {{0, std::nullopt, 90.0, 8.0}},
     {Weight(2.4, 30.0), Weight(0.4, 200.0), None},
     {{PieceAction::Keep, 0, std::nullopt, 90.0, 8.0},
      {PieceAction::Add, 0, std::nullopt, 30.0, 2.0}}},
    {"NoPositionsNoStepAddsTheExactTrim",
     std::nullopt,
     std::nullopt,
     {{0, std::nullopt, 90.0, 8.0}},
     {Weight(2.4, 30.0), Weight(0.001, 200.0), None},
     {{PieceAction::Keep, 0, std::nullopt, 90.0, 8.0},
      {PieceAction::Add, 0, std::nullopt, 30.0, 2.4}}},
};

class TrimChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TrimChangeTest, KeepsRemovesAndAddsAgainstThePiecesOn) {
    const ChangeCase& c = GetParam();
    AdviceSettings settings;
    settings.trialGrams = std::array<double, PlaneCount>{10.0, 10.0, 10.0};
    settings.positions = c.positions;
    settings.weightStep = c.step;
    const ComplexVector runOne = ComplexVector::Ones();
    const std::vector<PieceChange> changes =
        TrimPieces(c.on, IdentityTrim(c.on, c.trim), runOne, settings);
    ASSERT_EQ(changes.size(), c.expected.size());
    for (std::size_t j = 0; j < changes.size(); ++j) {
        const PieceChange& got = changes[j];
        const Expected& want = c.expected[j];
        EXPECT_EQ(got.action, want.action) << "piece " << j;
        EXPECT_EQ(got.piece.plane, want.plane) << "piece " << j;
        EXPECT_EQ(got.piece.position, want.position) << "piece " << j;
        EXPECT_NEAR(got.piece.angleDegrees, want.angle, 1e-9) << "piece " << j;
        EXPECT_NEAR(got.piece.mass, want.mass, 1e-9) << "piece " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimChangeTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// A real job: the advised pieces on the rotor, a check run from a table that is off, the trim
// planned, and its pieces checked against an independent computation.

struct JobCase {
    const char* name;
    test::SyntheticJob job;
    std::optional<int> positions;
    std::optional<double> step;
    double scale; // the true table's columns: scale·(1 + 0.1·k), turned by 4°·(k + 1)
};

void PrintTo(const JobCase& c, std::ostream* os) {
    *os << c.name;
}

const JobCase kJobCases[] = {
    {"WellSeparatedEightHalfGram", test::WellSeparated, 8, 0.5, 1.1},
    {"WellSeparatedTwelveOneAndAHalf", test::WellSeparated, 12, 1.5, 0.8},
    {"WellSeparatedSevenUnrounded", test::WellSeparated, 7, std::nullopt, 1.2},
    {"WellSeparatedAnyAngleRounded", test::WellSeparated, std::nullopt, 0.5, 0.9},
    {"NearlyDependentSixGram", test::NearlyDependent, 6, 1.0, 1.15},
    {"WeakTrialTwentyFourHalfGram", test::WeakTrial, 24, 0.5, 0.85},
};

class TrimJobTest : public ::testing::TestWithParam<JobCase> {
  protected:
    void SetUp() override {
        const JobCase& c = GetParam();
        job_ = test::BuildJob(c.job);
        outcome_ = job_.CalculateCorrection(",");
        ASSERT_EQ(outcome_.status, JobStatus::Results);
        settings_.trialGrams = std::array<double, PlaneCount>{20.0, 30.0, 40.0};
        settings_.positions = c.positions;
        settings_.weightStep = c.step;
        advice_ = AdviseJob(job_, outcome_, settings_);
        ASSERT_TRUE(advice_ && advice_->weights);
        readings_ = ReadingsOfJob(job_.sheet, TrialUnits(settings_));
        on_ = PiecesOnRotor(std::nullopt, outcome_, advice_, settings_);
        fitted_ = WeightsOf(on_);
        ComplexMatrix truth = TableOf(readings_);
        for (int k = 0; k < PlaneCount; ++k)
            truth.col(k) *= std::polar(c.scale * (1.0 + 0.1 * k), 4.0 * (k + 1) / DegreesPerRadian);
        check_ = readings_.runOne + truth * fitted_;
        trim_ = PlanTrim(readings_, fitted_, check_, Diagnosis{});
        ASSERT_TRUE(trim_.add.has_value());
        changes_ = TrimPieces(on_, trim_, readings_.runOne, settings_);
    }

    // The vector of the set the rotor carries after the changes.
    ComplexVector After() const {
        ComplexVector w = ComplexVector::Zero();
        for (const PieceChange& p : changes_) {
            if (p.action != PieceAction::Remove)
                w(p.piece.plane) += Weight(p.piece.mass, p.piece.angleDegrees);
        }
        return w;
    }

    BalancingJob job_;
    JobOutcome outcome_;
    AdviceSettings settings_;
    std::optional<JobAdvice> advice_;
    JobReadings readings_;
    std::vector<RotorPiece> on_;
    ComplexVector fitted_;
    ComplexVector check_;
    Trim trim_;
    std::vector<PieceChange> changes_;
};

TEST_P(TrimJobTest, PiecesStandOnPositionsAndSteps) {
    for (const PieceChange& p : changes_) {
        if (p.action == PieceAction::Remove)
            continue;
        if (settings_.positions) {
            ASSERT_TRUE(p.piece.position.has_value());
            EXPECT_DOUBLE_EQ(p.piece.angleDegrees,
                             PositionAngle(*p.piece.position, *settings_.positions));
        }
        if (p.action != PieceAction::Add)
            continue;
        if (settings_.weightStep) {
            const double steps = p.piece.mass / *settings_.weightStep;
            EXPECT_NEAR(steps, std::round(steps), 1e-9) << p.piece.mass;
            EXPECT_GE(steps, 1.0 - 1e-9) << "never a piece under half a step";
        } else {
            EXPECT_GE(p.piece.mass, SmallestShownMass);
        }
    }
}

TEST_P(TrimJobTest, EveryPieceOnIsKeptOrRemovedOnce) {
    std::vector<RotorPiece> seen;
    for (const PieceChange& p : changes_) {
        if (p.action != PieceAction::Add)
            seen.push_back(p.piece);
    }
    ASSERT_EQ(seen.size(), on_.size());
    for (const RotorPiece& piece : on_) {
        const auto found = std::find_if(seen.begin(), seen.end(), [&](const RotorPiece& s) {
            return s.plane == piece.plane && s.position == piece.position &&
                   s.angleDegrees == piece.angleDegrees && s.mass == piece.mass;
        });
        EXPECT_NE(found, seen.end()) << "plane " << piece.plane + 1 << " mass " << piece.mass;
    }
}

// The set after the changes against the pieces on plus the exact trim, both rebuilt here from
// the printed figures (masses and angles), not from the trim's vectors: each plane's set may
// lie off by at most what rounding two pieces allows.
TEST_P(TrimJobTest, TheNewSetIsThePiecesOnPlusTheTrimWithinRounding) {
    ComplexVector target = ComplexVector::Zero();
    for (const RotorPiece& p : on_)
        target(p.plane) += Weight(p.mass, p.angleDegrees);
    for (int k = 0; k < PlaneCount; ++k) {
        if (trim_.add->angleDegrees[k])
            target(k) += Weight(trim_.add->mass[k], *trim_.add->angleDegrees[k]);
    }
    const double allowed =
        settings_.weightStep ? 2.0 * *settings_.weightStep : 2.0 * SmallestShownMass;
    const ComplexVector after = After();
    for (int k = 0; k < PlaneCount; ++k)
        EXPECT_LE(std::abs(after(k) - target(k)), allowed) << "plane " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Jobs, TrimJobTest, ::testing::ValuesIn(kJobCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The jobs with a weight step: their trim is rounded.
const JobCase kRoundedJobCases[] = {
    kJobCases[0], kJobCases[1], kJobCases[3], kJobCases[4], kJobCases[5],
};
// With positions as well.
const JobCase kPlacedJobCases[] = {
    kJobCases[0],
    kJobCases[1],
    kJobCases[4],
    kJobCases[5],
};

class RoundedTrimJobTest : public TrimJobTest {};
class PlacedTrimJobTest : public TrimJobTest {};

// The joint choice leaves no more than rounding each new piece to its own nearest step, of
// either way the pieces may go on (the trim's own pieces beside those on, or each plane's
// whole weight split afresh), up to what half a step of any plane changes at any sensor: a
// cheaper set that good is taken over a slightly better one.
TEST_P(RoundedTrimJobTest, RoundingTogetherIsNoWorseThanEachToItsNearest) {
    const double step = *settings_.weightStep;
    const auto rounded = [&](const ComplexVector& weights, ComplexVector set) {
        for (int k = 0; k < PlaneCount; ++k) {
            const Complex w = weights(k);
            if (!(std::abs(w) > 0.0))
                continue;
            const double angle = FullCircle(-std::arg(w) * DegreesPerRadian);
            const std::vector<FittedWeight> split =
                settings_.positions ? SplitToPositions(std::abs(w), angle, *settings_.positions)
                                    : std::vector<FittedWeight>{{std::nullopt, angle, std::abs(w)}};
            for (const FittedWeight& f : split)
                set(k) += Weight(std::round(f.mass / step) * step, f.angleDegrees);
        }
        return set;
    };
    const ComplexVector beside = rounded(trim_.addVector, fitted_);
    const ComplexVector afresh =
        settings_.positions ? rounded(fitted_ + trim_.addVector, ComplexVector::Zero()) : beside;
    const auto largest = [&](const ComplexVector& set) {
        const ComplexVector residual = trim_.afterMove + trim_.updatedTable * (set - fitted_);
        double share = 0.0;
        for (int d = 0; d < PlaneCount; ++d)
            share = std::max(share, std::abs(residual(d)) / std::abs(readings_.runOne(d)));
        return share;
    };
    double reach = 0.0;
    for (int d = 0; d < PlaneCount; ++d) {
        for (int k = 0; k < PlaneCount; ++k)
            reach = std::max(reach, std::abs(trim_.updatedTable(d, k)) * step / 2.0 /
                                        std::abs(readings_.runOne(d)));
    }
    EXPECT_LE(largest(After()), largest(beside) + reach + 1e-12);
    EXPECT_LE(largest(After()), largest(afresh) + reach + 1e-12);
}

// A check run as predicted: the trim is only the rounding's remainder, and every piece stays
// (outside exact ties of rounding, as 25 g on a 2 g step, which either way leave the same).
TEST_P(PlacedTrimJobTest, ACheckRunAsPredictedKeepsEveryPiece) {
    const ComplexVector check = readings_.runOne + TableOf(readings_) * fitted_;
    const Trim trim = PlanTrim(readings_, fitted_, check, Diagnosis{});
    ASSERT_TRUE(trim.add.has_value());
    for (const PieceChange& p : TrimPieces(on_, trim, readings_.runOne, settings_))
        EXPECT_EQ(p.action, PieceAction::Keep)
            << "plane " << p.piece.plane + 1 << " mass " << p.piece.mass;
}

INSTANTIATE_TEST_SUITE_P(Jobs, RoundedTrimJobTest, ::testing::ValuesIn(kRoundedJobCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Jobs, PlacedTrimJobTest, ::testing::ValuesIn(kPlacedJobCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The moves of each named mistake, piece by piece.

struct MoveExpected {
    int fromPlane;
    std::optional<int> fromPosition;
    double fromAngle;
    std::optional<int> toPlane; // none: off for good
    std::optional<int> toPosition;
    double toAngle;
    double mass;
};

struct MoveCase {
    const char* name;
    Mistake mistake;
    std::optional<int> positions;
    std::vector<RotorPiece> on;
    std::vector<MoveExpected> expected;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

const MoveCase kMoveCases[] = {
    {"MirroredOnPositions",
     {Cause::AnglesMirrored, -1, -1},
     8,
     {{0, 2, 90.0, 8.0}, {0, 0, 0.0, 5.0}, {1, 4, 180.0, 3.0}, {2, 1, 45.0, 2.5}},
     {{0, 6, 270.0, 0, 2, 90.0, 8.0}, {2, 7, 315.0, 2, 1, 45.0, 2.5}}},
    {"MirroredAtAnyAngle",
     {Cause::AnglesMirrored, -1, -1},
     std::nullopt,
     {{1, std::nullopt, 30.0, 4.0}},
     {{1, std::nullopt, 330.0, 1, std::nullopt, 30.0, 4.0}}},
    {"WrongPlaneSwapsBack",
     {Cause::WrongPlane, 0, 2},
     8,
     {{0, 2, 90.0, 8.0}, {1, 3, 135.0, 1.0}, {2, 5, 225.0, 4.0}},
     {{2, 2, 90.0, 0, 2, 90.0, 8.0}, {0, 5, 225.0, 2, 5, 225.0, 4.0}}},
    {"TrialWeightLeftComesOff",
     {Cause::TrialWeightLeft, 1, -1},
     8,
     {{1, 3, 135.0, 1.0}},
     {{1, 0, 0.0, std::nullopt, std::nullopt, 0.0, 30.0}}},
    {"TrialWeightLeftAtAnyAngle",
     {Cause::TrialWeightLeft, 2, -1},
     std::nullopt,
     {},
     {{2, std::nullopt, 0.0, std::nullopt, std::nullopt, 0.0, 40.0}}},
    {"ReversedSensorMovesNothing", {Cause::SensorReversed, 0, -1}, 8, {{0, 2, 90.0, 8.0}}, {}},
    {"NoMistakeMovesNothing", {}, 8, {{0, 2, 90.0, 8.0}}, {}},
};

class MoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTest, GivesEachPieceFromWhereItSitsToWhereItBelongs) {
    const MoveCase& c = GetParam();
    AdviceSettings settings;
    settings.trialGrams = std::array<double, PlaneCount>{20.0, 30.0, 40.0};
    settings.positions = c.positions;
    const std::vector<PieceMove> moves = MovesFor(c.mistake, c.on, *settings.trialGrams, settings);
    ASSERT_EQ(moves.size(), c.expected.size());
    for (std::size_t j = 0; j < moves.size(); ++j) {
        const PieceMove& got = moves[j];
        const MoveExpected& want = c.expected[j];
        EXPECT_EQ(got.from.plane, want.fromPlane) << "move " << j;
        EXPECT_EQ(got.from.position, want.fromPosition) << "move " << j;
        EXPECT_NEAR(got.from.angleDegrees, want.fromAngle, 1e-9) << "move " << j;
        EXPECT_NEAR(got.from.mass, want.mass, 1e-12) << "move " << j;
        ASSERT_EQ(got.to.has_value(), want.toPlane.has_value()) << "move " << j;
        if (got.to) {
            EXPECT_EQ(got.to->plane, *want.toPlane) << "move " << j;
            EXPECT_EQ(got.to->position, want.toPosition) << "move " << j;
            EXPECT_NEAR(got.to->angleDegrees, want.toAngle, 1e-9) << "move " << j;
            EXPECT_NEAR(got.to->mass, want.mass, 1e-12) << "move " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Mistakes, MoveTest, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The moves undo the mistake: the pieces where they sit, moved as told, are the pieces as
// intended, for every mistake Diagnose names on a job built with it.
TEST(TrimPieces, MovesOfADiagnosedMistakeRestoreTheIntendedWeights) {
    AdviceSettings settings;
    settings.trialGrams = std::array<double, PlaneCount>{20.0, 30.0, 40.0};
    settings.positions = 8;
    settings.weightStep = 0.5;
    BalancingJob job = test::BuildJob(test::WellSeparated);
    const JobOutcome outcome = job.CalculateCorrection(",");
    const auto advice = AdviseJob(job, outcome, settings);
    ASSERT_TRUE(advice && advice->weights);
    const JobReadings r = ReadingsOfJob(job.sheet, TrialUnits(settings));
    const std::vector<RotorPiece> on = PiecesOnRotor(std::nullopt, outcome, advice, settings);
    const ComplexVector fitted = WeightsOf(on);
    const Mistake mistakes[] = {{Cause::AnglesMirrored, -1, -1},
                                {Cause::WrongPlane, 0, 1},
                                {Cause::TrialWeightLeft, 2, -1}};
    for (const Mistake& m : mistakes) {
        const ComplexVector sits = WeightsUnder(m, r, fitted);
        const ComplexVector check = r.runOne + TableOf(r) * sits;
        const Diagnosis d = Diagnose(r, fitted, check, Accuracy{2.0, 2.0});
        ASSERT_EQ(d.named.cause, m.cause) << CauseKey(m.cause);
        ComplexVector moved = sits;
        for (const PieceMove& move : MovesFor(d.named, on, r.trialMass, settings)) {
            moved(move.from.plane) -= Weight(move.from.mass, move.from.angleDegrees);
            if (move.to)
                moved(move.to->plane) += Weight(move.to->mass, move.to->angleDegrees);
        }
        EXPECT_LT((moved - fitted).norm(), 1e-9 * fitted.norm()) << CauseKey(m.cause);
    }
}

} // namespace
} // namespace rotekar::advice
