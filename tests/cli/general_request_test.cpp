// rotekar-calc --jsonl and the job of any size: each malformed member answered with the
// member named and the next line still answered; a worked one-plane job; and a job of any
// size leaves the process's three-plane calculator as it was.
#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "requests.h"

namespace rotekar::test {
namespace {

// Two planes, two sensors, one speed: the reference and one trial run a plane.
Json TwoPlaneJob() {
    // Parsed anew at each call and returned by value, so a test may change its copy freely. Two
    // sensors at one speed make two readings a run, each a pair of amplitude and phase. Run 2 has
    // its weight in plane 1 alone and run 3 in plane 2 alone, so together the trial runs reach
    // both planes.
    return Json::parse(R"({"planes": 2, "sensors": ["1 верт.", "2 верт."],
        "runs": [{"readings": [[4, 30], [3, 100]]},
                 {"readings": [[6, 80], [3.5, 120]], "weights": [{"plane": 1, "grams": 20, "angle_degrees": 0}]},
                 {"readings": [[4.5, 40], [5, 200]], "weights": [{"plane": 2, "grams": 20, "angle_degrees": 90}]}]})");
}

struct BadGeneralCase {
    // Becomes the last part of the test's name through the lambda that closes the suite, so it may
    // hold letters, digits and underscores and must be unique there.
    std::string name;
    // A null in the patch deletes the member, an object is merged member by member, and an array
    // or plain value replaces what stood there. So a null for "sensors" takes the sensors away,
    // and "runs" can be changed as a whole list but not run by run.
    Json patch; // a JSON merge patch applied to TwoPlaneJob
    // Compared whole, so a change of wording, quote marks or counts in the program's message shows
    // here.
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failure would print the parameter as raw bytes.
void PrintTo(const BadGeneralCase& c, std::ostream* os) {
    *os << c.name;
}

class GeneralRequestMalformed : public testing::TestWithParam<BadGeneralCase> {};

// The spoiled request goes first and the untouched one second, so the second answer shows that the
// refusal neither stopped the run nor upset the reading of the line after it.
TEST_P(GeneralRequestMalformed, NamesTheMemberAndAnswersTheNextLine) {
    Json request = TwoPlaneJob();
    request.merge_patch(GetParam().patch);
    const ProcessResult result =
        RunCalc({"--jsonl"}, request.dump() + "\n" + TwoPlaneJob().dump() + "\n", Russian);
    // One refused line is enough for exit code 65, even though the line after it gets its results.
    EXPECT_EQ(result.exitCode, 65);
    // Answers come one a line, so the first newline ends the first answer. The ASSERT has to stop
    // the test when there is none: npos + 1 wraps to 0, and the second parse would start again at
    // the first answer.
    const std::size_t lineEnd = result.out.find('\n');
    ASSERT_NE(lineEnd, std::string::npos) << result.out;
    const Json first = Json::parse(result.out.substr(0, lineEnd));
    EXPECT_EQ(first["outcome"], "input_error");
    EXPECT_EQ(first["message"], GetParam().message);
    // parse throws when anything but whitespace follows the value, so this accepts exactly one
    // answer after the first; a third would fail the test.
    const Json second = Json::parse(result.out.substr(lineEnd + 1));
    EXPECT_EQ(second["outcome"], "results");
}

// Run 1 of TwoPlaneJob by itself. As the whole of "runs" it makes one run where two planes need 1
// + 2 = 3.
const Json Reference = Json::parse(R"({"readings": [[4, 30], [3, 100]]})");

// A patch spoils one thing in a good job, so the message can be traced to it. Counts follow from
// sensors × speeds: "sensors" 1 gives 1 × 1 = 1 reading for 2 planes, and the speeds 1480 and 2960
// ask for 2 × 2 = 4 where the runs still hold 2. The cases for "radius_mm" and for a piece in
// plane 3 bring a well-formed "check_run" too, because without one the answer is that "rotor" and
// "fitted" need it.
INSTANTIATE_TEST_SUITE_P(
    Members, GeneralRequestMalformed,
    testing::Values(
        BadGeneralCase{
            "NoPlanes", {{"planes", 0}}, R"("planes" is not a whole number from 1 to 8)"},
        BadGeneralCase{
            "NinePlanes", {{"planes", 9}}, R"("planes" is not a whole number from 1 to 8)"},
        BadGeneralCase{
            "PlanesAsText", {{"planes", "2"}}, R"("planes" is not a whole number from 1 to 8)"},
        BadGeneralCase{"SensorsWithoutPlanes",
                       {{"planes", nullptr}},
                       R"("sensors" belongs to a job of any size and needs "planes")"},
        BadGeneralCase{"NoSensors",
                       {{"sensors", nullptr}},
                       R"("runs" needs "sensors", which says how many readings a run holds)"},
        BadGeneralCase{
            "FewerReadingsThanPlanes",
            {{"sensors", 1}},
            R"("sensors" at every speed give 1 reading a run, fewer than the 2 planes: the planes cannot be told apart)"},
        BadGeneralCase{
            "NoRuns", {{"runs", nullptr}}, R"(a job of any size ("planes") needs "runs")"},
        BadGeneralCase{
            "FewerRunsThanPlanesNeed",
            {{"runs", Json::array({Reference})}},
            R"("runs" holds 1 run; a job of 2 planes needs the reference run and at least 2 trial runs)"},
        BadGeneralCase{
            "ReadingsOfAnotherLength",
            {{"speeds_rpm", Json::array({1480, 2960})}},
            R"("runs"[0]."readings" holds 2 readings; each run holds 4 (every sensor at every speed, speed by speed))"},
        BadGeneralCase{"SpeedZero",
                       {{"speeds_rpm", Json::array({0})}},
                       R"("speeds_rpm"[0] is not a finite number of rpm above 0)"},
        BadGeneralCase{
            "FieldsBeside",
            {{"fields", Json::object()}},
            R"("fields" are the three-plane job's readings; a job of any size ("planes") has its readings in "runs")"},
        BadGeneralCase{"ToleranceOfAnotherLength",
                       {{"tolerances", Json::array({1})}},
                       R"("tolerances" is not a list of 2 numbers, one a reading)"},
        BadGeneralCase{"LeftOnAsText",
                       {{"trial_weights_left_on", "yes"}},
                       R"("trial_weights_left_on" is not true or false)"},
        BadGeneralCase{
            "CheckRunOfAnotherLength",
            {{"check_run", {{"readings", Json::array({Json::array({1, 2})})}}}},
            R"("check_run"."readings" holds 1 reading; each run holds 2 (every sensor at every speed, speed by speed))"},
        BadGeneralCase{"CheckRunAsSheetTexts",
                       {{"check_run", {{"Vo1", "1"}}}},
                       R"("check_run": unknown key "Vo1")"},
        BadGeneralCase{
            "RadiusNotPerPlane",
            {{"check_run", {{"readings", Json::array({Json::array({1, 2}), Json::array({1, 2})})}}},
             {"rotor",
              {{"mass_kg", 50}, {"speed_rpm", 1500}, {"grade_mm_s", 6.3}, {"radius_mm", {100}}}}},
            R"("rotor" member "radius_mm" is not a list of 2 numbers, one a plane)"},
        BadGeneralCase{"RotorWithoutCheckRun",
                       {{"rotor",
                         {{"mass_kg", 50},
                          {"speed_rpm", 1500},
                          {"grade_mm_s", 6.3},
                          {"radius_mm", {100, 100}}}}},
                       R"("rotor" and "fitted" need a "check_run")"},
        // The advice, "positions" and "weight_step" are taken (GeneralAdvice below); a trial
        // mass has no place where weights count in grams.
        BadGeneralCase{
            "TrialMassBeside",
            {{"trial_mass", 20}},
            R"(a job of any size ("planes") counts its weights in grams and takes no "trial_mass"; "run_1" and "influence_table" are for the three-plane job ("fields"))"},
        BadGeneralCase{
            "PositionsPerPlaneTooFew",
            {{"positions", {12}}},
            R"("positions" is not an integer from 3 to 360 or a list of 2 such, one a plane)"},
        BadGeneralCase{
            "PositionsPerPlaneOutOfRange",
            {{"positions", {12, 2}}},
            R"("positions" is not an integer from 3 to 360 or a list of 2 such, one a plane)"},
        BadGeneralCase{
            "PositionsPerPlaneNotWhole",
            {{"positions", {12, 8.5}}},
            R"("positions" is not an integer from 3 to 360 or a list of 2 such, one a plane)"},
        BadGeneralCase{"PositionsOneBadNumber",
                       {{"positions", 2}},
                       R"("positions" is not an integer from 3 to 360)"},
        BadGeneralCase{
            "WeightStepPerPlaneTooMany",
            {{"weight_step", {1, 1, 1}}},
            R"("weight_step" is not a positive number or a list of 2 such, one a plane)"},
        BadGeneralCase{
            "WeightStepPerPlaneNotPositive",
            {{"weight_step", {1, 0}}},
            R"("weight_step" is not a positive number or a list of 2 such, one a plane)"},
        BadGeneralCase{"FittedWithoutCheckRun",
                       {{"fitted", Json::array()}},
                       R"("rotor" and "fitted" need a "check_run")"},
        BadGeneralCase{
            "FittedInAPlaneBeyond",
            {{"check_run", {{"readings", Json::array({Json::array({1, 2}), Json::array({1, 2})})}}},
             {"fitted", Json::array({{{"plane", 3}, {"grams", 5}, {"angle_degrees", 0}}})}},
            R"(a piece in "fitted" is not {"plane": 1-2, "grams": a number of at least 0, "angle_degrees": a number from -3600 to 3600})"}),
    [](const testing::TestParamInfo<BadGeneralCase>& info) { return info.param.name; });

// Runs whose weights are wrong by their content rather than their shape.
struct RunFaultCase {
    std::string name;
    // JSON text for the complete list. It takes the place of the job's runs, since a merge patch
    // cannot reach inside an array and a fault in one run has to be given together with its
    // neighbours.
    std::string runs; // the "runs" member
    std::string message;
};

void PrintTo(const RunFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class GeneralRunFault : public testing::TestWithParam<RunFaultCase> {};

TEST_P(GeneralRunFault, IsNamed) {
    Json request = TwoPlaneJob();
    request["runs"] = Json::parse(GetParam().runs);
    const ProcessResult result = RunCalc({"--jsonl"}, request.dump() + "\n", Russian);
    // A single line goes in, so the whole output must parse as a single answer.
    const Json answer = Json::parse(result.out);
    EXPECT_EQ(answer["outcome"], "input_error");
    EXPECT_EQ(answer["message"], GetParam().message);
}

// Each list keeps three runs, the number two planes need, so the count is not what gets refused
// and the fault inside one run is reached. The messages count runs, weights and readings from 0 as
// JSON lists do, but planes from 1: "runs"[1]."weights"[0] is the first weight of the second run,
// and its plane 3 lies outside 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Runs, GeneralRunFault,
    testing::Values(
        RunFaultCase{
            "ReferenceWithWeights",
            R"([{"readings": [[4, 30], [3, 100]], "weights": [{"plane": 1, "grams": 20, "angle_degrees": 0}]}, {"readings": [[6, 80], [3.5, 120]], "weights": [{"plane": 1, "grams": 20, "angle_degrees": 0}]}, {"readings": [[4.5, 40], [5, 200]], "weights": [{"plane": 2, "grams": 20, "angle_degrees": 90}]}])",
            R"("runs"[0] is the reference run: it carries no "weights")"},
        RunFaultCase{
            "TrialRunWithoutWeights",
            R"([{"readings": [[4, 30], [3, 100]]}, {"readings": [[6, 80], [3.5, 120]]}, {"readings": [[4.5, 40], [5, 200]], "weights": [{"plane": 2, "grams": 20, "angle_degrees": 90}]}])",
            R"("runs"[1] is a trial run: it needs "weights", the weights added for it)"},
        RunFaultCase{
            "WeightInAPlaneThatIsNot",
            R"([{"readings": [[4, 30], [3, 100]]}, {"readings": [[6, 80], [3.5, 120]], "weights": [{"plane": 3, "grams": 20, "angle_degrees": 0}]}, {"readings": [[4.5, 40], [5, 200]], "weights": [{"plane": 2, "grams": 20, "angle_degrees": 90}]}])",
            R"("runs"[1]."weights"[0]: "plane" is not a whole number from 1 to 2)"},
        RunFaultCase{
            "WeightWithoutAngle",
            R"([{"readings": [[4, 30], [3, 100]]}, {"readings": [[6, 80], [3.5, 120]], "weights": [{"plane": 1, "grams": 20}]}, {"readings": [[4.5, 40], [5, 200]], "weights": [{"plane": 2, "grams": 20, "angle_degrees": 90}]}])",
            R"("runs"[1]."weights"[0] needs "plane", "grams" and "angle_degrees")"},
        RunFaultCase{
            "NegativeAmplitude",
            R"([{"readings": [[-4, 30], [3, 100]]}, {"readings": [[6, 80], [3.5, 120]], "weights": [{"plane": 1, "grams": 20, "angle_degrees": 0}]}, {"readings": [[4.5, 40], [5, 200]], "weights": [{"plane": 2, "grams": 20, "angle_degrees": 90}]}])",
            R"("runs"[0]."readings"[0]: the amplitude is not a finite number of at least 0)"},
        RunFaultCase{
            "ReadingNotAPair",
            R"([{"readings": [[4, 30, 1], [3, 100]]}, {"readings": [[6, 80], [3.5, 120]], "weights": [{"plane": 1, "grams": 20, "angle_degrees": 0}]}, {"readings": [[4.5, 40], [5, 200]], "weights": [{"plane": 2, "grams": 20, "angle_degrees": 90}]}])",
            R"("runs"[0]."readings"[0] is not a pair [amplitude, phase_degrees])"}),
    [](const testing::TestParamInfo<RunFaultCase>& info) { return info.param.name; });

// Runs whose weights leave a plane unmoved, or sensors that see two planes alike, are
// answered as such, not as results.
TEST(GeneralRequest, WeightsThatDoNotSpanAreSaid) {
    Json request = TwoPlaneJob();
    // Run 2 already has 20 g in plane 1, so now both trial runs weight plane 1 and plane 2 gets
    // nothing. Written as (plane 1, plane 2) the weights are (20, 0) and (10 at 45°, 0), which
    // have rank 1 where 2 is needed, although the number of runs is still enough.
    request["runs"][2]["weights"] =
        Json::parse(R"([{"plane": 1, "grams": 10, "angle_degrees": 45}])");
    const ProcessResult result = RunCalc({"--jsonl"}, request.dump() + "\n", Russian);
    // The request is well formed, so the outcome has a word of its own instead of "input_error".
    EXPECT_EQ(Json::parse(result.out)["outcome"], "weights_do_not_span") << result.out;
}

// One plane, one sensor, worked by hand: run 1 reads 4 at 30°, 20 g at the mark moves it to
// 6 at 80°. T = (6·e^(i80°) − 4·e^(i30°)) / 20 per gram; the correction C = −V(0)/T.
TEST(GeneralRequest, OnePlaneJobAsWorkedByHand) {
    // The smallest job: one unknown weight, one reading a run and the two runs one plane needs, so
    // the answer comes from a single division and can be checked without a solver.
    const Json request = Json::parse(R"({"planes": 1, "sensors": ["опора"],
        "runs": [{"readings": [[4, 30]]},
                 {"readings": [[6, 80]], "weights": [{"plane": 1, "grams": 20, "angle_degrees": 0}]}]})");
    const ProcessResult result = RunCalc({"--jsonl"}, request.dump() + "\n", Russian);
    // An ASSERT, because the checks below index into the answer and would mean nothing after a
    // refusal.
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const Json answer = Json::parse(result.out);
    // |T| = √(36 + 16 − 48·cos 50°) / 20 = 4.6030 / 20; C = 4 / |T| = 17.38 g.
    const double change = std::sqrt(36.0 + 16.0 - 48.0 * std::cos(50.0 * M_PI / 180.0));
    // The 50° under the root is 80° − 30°, the turn of the reading between the two runs. A gram
    // moves the reading by change / 20, so cancelling the amplitude 4 takes 4 · 20 / change grams.
    EXPECT_NEAR(answer["weights"][0]["grams"].get<double>(), 4.0 * 20.0 / change, 1e-9);
    // arg T = atan2(6 sin 80° − 4 sin 30°, 6 cos 80° − 4 cos 30°) = 121.79°; C = −V(0)/T has
    // argument 30° + 180° − 121.79°, and the weight goes at F = −arg C.
    const double argT =
        std::atan2(6.0 * std::sin(80.0 * M_PI / 180.0) - 2.0,
                   6.0 * std::cos(80.0 * M_PI / 180.0) - 4.0 * std::cos(M_PI / 6.0)) *
        180.0 / M_PI;
    // Comes to argT − 210°, here 121.79° − 210° = −88.21°.
    double f = -(30.0 + 180.0 - argT);
    // fmod keeps the sign of its first argument, so the sum must be made positive first. atan2
    // gives argT from −180° to 180°, hence f may go down to −390° and adding one turn would not be
    // enough. Here −88.21° + 720° = 631.79°, which leaves 271.79°.
    f = std::fmod(f + 720.0, 360.0);
    // The angles are compared as plain numbers, so the program's angle has to come out within the
    // same turn; −88.21° would fail although it is the same direction.
    EXPECT_NEAR(answer["weights"][0]["angle_degrees"].get<double>(), f, 1e-9);
    // One reading against one unknown leaves nothing over to measure a fit with. The member still
    // has to be present and null, since a const Json must not be subscripted by a missing key.
    EXPECT_EQ(answer["fit"], nullptr);
    EXPECT_EQ(answer["residual"][0]["sensor"], "опора");
    // With as many weights as readings the vibration cancels exactly, V(0) + T·C = 0, and what
    // remains is rounding.
    EXPECT_LT(answer["residual"][0]["amplitude"].get<double>(), 1e-12);
}

// The advice on a job of any size: each trial run judged, the conditioning in words, the
// spread per plane; the weights split onto positions and rounded to the step without a trial
// mass, which a job counting in grams does not need.
TEST(GeneralRequest, AdviceForAnySize) {
    Json request = TwoPlaneJob();
    request["advice"] = true;
    // A single number serves both planes: 12 positions stand 360° / 12 = 30° apart.
    request["positions"] = 12;
    request["weight_step"] = 0.5;
    const ProcessResult result = RunCalc({"--jsonl"}, request.dump() + "\n", Russian);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const Json answer = Json::parse(result.out);
    ASSERT_EQ(answer["outcome"], "results") << result.out;
    const Json& advice = answer["advice"];
    // The reference run is not judged, so three runs give two entries. "run" counts from 1 with
    // the reference included: entry 1 is "runs"[2] of the request, hence run 3, and its one weight
    // sits in plane 2.
    ASSERT_EQ(advice["trial_runs"].size(), 2u) << result.out;
    EXPECT_EQ(advice["trial_runs"][1]["run"], 3);
    EXPECT_EQ(advice["trial_runs"][1]["planes"], Json::array({2}));
    // Just the type is pinned, which leaves the wording free to change.
    EXPECT_TRUE(advice["separation"]["conditioning"].is_string());
    ASSERT_EQ(advice["uncertainty"]["planes"].size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const double grams = answer["weights"][k]["grams"].get<double>();
        const Json& spread = advice["uncertainty"]["planes"][k]["grams"];
        // The exact weight must lie strictly inside its own spread, so a spread of zero width
        // fails as well.
        EXPECT_LT(spread["p5"].get<double>(), grams);
        EXPECT_GT(spread["p95"].get<double>(), grams);
        for (const Json& piece : answer["weights"][k]["fitted"]) {
            // 0.5 is a power of two, so the division adds no rounding error: 7.5 g is exactly 15
            // steps, and a piece off its step shows as a fraction.
            const double steps = piece["grams"].get<double>() / 0.5;
            EXPECT_DOUBLE_EQ(steps, std::round(steps));
            EXPECT_TRUE(piece.contains("position"));
        }
    }
    // Without "advice" and its members the answer is as before: no advice member.
    const ProcessResult plain = RunCalc({"--jsonl"}, TwoPlaneJob().dump() + "\n", Russian);
    EXPECT_FALSE(Json::parse(plain.out).contains("advice"));
    // Pieces appear when "positions" or "weight_step" is given; a job with neither has its exact
    // weights alone.
    EXPECT_FALSE(Json::parse(plain.out)["weights"][0].contains("fitted"));
}

// "positions" and "weight_step" one a plane: each plane's pieces stand on its own positions,
// in its own steps, and sum to its exact weight within what its step can reach (half a step
// on each of its two pieces); one number stands for every plane as a list of it would.
struct PlacesCase {
    std::string name;
    // null stands for a request without the member, in weightStep as well; the test then leaves it
    // out instead of sending null.
    Json positions;
    Json weightStep;
    // What the program should use in each plane, spelled out even where the request gives one
    // number for both. Entry k belongs to plane k + 1, and the test reads two entries from this
    // list and from planeSteps, so both must hold two.
    std::vector<int> planePositions; // 0: none
    std::vector<double> planeSteps;  // 0: none
};

void PrintTo(const PlacesCase& c, std::ostream* os) {
    *os << c.name;
}

class GeneralPlaces : public testing::TestWithParam<PlacesCase> {};

TEST_P(GeneralPlaces, PiecesStandOnEachPlanesPositionsAndSteps) {
    const PlacesCase& c = GetParam();
    Json request = TwoPlaneJob();
    if (!c.positions.is_null())
        request["positions"] = c.positions;
    if (!c.weightStep.is_null())
        request["weight_step"] = c.weightStep;
    const ProcessResult result = RunCalc({"--jsonl"}, request.dump() + "\n", Russian);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const Json answer = Json::parse(result.out);
    ASSERT_EQ(answer["outcome"], "results") << result.out;
    for (std::size_t k = 0; k < 2; ++k) {
        const Json& weight = answer["weights"][k];
        const int positions = c.planePositions[k];
        const double step = c.planeSteps[k];
        // Has to come before the loop over "fitted": reading a missing key of a const Json is
        // undefined.
        ASSERT_TRUE(weight.contains("fitted")) << weight.dump();
        std::complex<double> sum;
        for (const Json& piece : weight["fitted"]) {
            const double grams = piece["grams"].get<double>();
            const double angle = piece["angle_degrees"].get<double>();
            // Without positions a piece is placed by its angle alone and must not claim a
            // position.
            EXPECT_EQ(piece.contains("position"), positions > 0) << piece.dump();
            if (positions > 0) {
                // Positions are spaced evenly from 0°: number 9 of 36 stands at 9 · 360 / 36 =
                // 90°.
                EXPECT_NEAR(angle, piece["position"].get<int>() * 360.0 / positions, 1e-9);
            }
            // A step such as 0.1 has no exact binary form, so the quotient is compared within 1e-9
            // of a whole number. The guard keeps a step of 0, meaning none, out of the division.
            if (step > 0) {
                EXPECT_NEAR(grams / step, std::round(grams / step), 1e-9) << piece.dump();
            }
            sum += std::polar(grams, angle * std::acos(-1.0) / 180.0);
        }
        // Both vectors take the weight's angle with a plus sign, although the calculation itself
        // uses F = −arg C. Mirroring both leaves the distance between them unchanged, and the
        // distance is what is checked.
        const std::complex<double> exact =
            std::polar(weight["grams"].get<double>(),
                       weight["angle_degrees"].get<double>() * std::acos(-1.0) / 180.0);
        // Each of at most two pieces is off by at most half a step; without a step only a
        // piece too small to show (under 0.01 g) may be left out.
        EXPECT_LE(std::abs(sum - exact), step > 0 ? step : 0.02) << "plane " << k + 1;
    }
}

// 12 and [12, 12] are held to the same expected lists, which shows that the short form means the
// same. The last two cases leave out one member each, and 3 and 360 are the ends of the allowed
// range of positions. The permitted miss follows the step: with 5 g in plane 2, two pieces may
// each be 2.5 g off, 5 g together; with no step it is 0.02 g, twice the 0.01 g below which a piece
// may be left out.
INSTANTIATE_TEST_SUITE_P(
    Planes, GeneralPlaces,
    testing::Values(
        PlacesCase{"OneNumberEach", 12, 0.5, {12, 12}, {0.5, 0.5}},
        PlacesCase{"OneNumberAsAList",
                   Json::array({12, 12}),
                   Json::array({0.5, 0.5}),
                   {12, 12},
                   {0.5, 0.5}},
        PlacesCase{"PositionsPerPlane", Json::array({8, 36}), 1, {8, 36}, {1, 1}},
        PlacesCase{"StepPerPlane", 6, Json::array({0.25, 5}), {6, 6}, {0.25, 5}},
        PlacesCase{"StepsWithoutPositions", nullptr, Json::array({2, 0.1}), {0, 0}, {2, 0.1}},
        PlacesCase{"PositionsWithoutStep", Json::array({3, 360}), nullptr, {3, 360}, {0, 0}}),
    [](const testing::TestParamInfo<PlacesCase>& info) { return info.param.name; });

// The pieces the request says were fitted are what the check run is judged with: its
// predicted vibration is run 1 plus the table's effect of those pieces, reading by reading.
TEST(GeneralRequest, FittedPiecesAreOnTheRotorAtTheCheckRun) {
    // The same job without a check run supplies the influence table and the order of the sensors,
    // from which the prediction is worked out here independently of the "check" section.
    const Json plain = Json::parse(RunCalc({"--jsonl"}, TwoPlaneJob().dump() + "\n", Russian).out);
    ASSERT_EQ(plain["outcome"], "results") << plain.dump();
    Json request = TwoPlaneJob();
    request["check_run"] = {
        {"readings", Json::array({Json::array({1, 20}), Json::array({2, 40})})}};
    // These pieces stretch both the angles and the adding up: −90° is below zero, 400° is a full
    // turn past 40°, and plane 2 gets two pieces that must add as vectors rather than one
    // replacing the other.
    request["fitted"] = Json::array({{{"plane", 1}, {"grams", 10}, {"angle_degrees", 30}},
                                     {{"plane", 2}, {"grams", 4}, {"angle_degrees", -90}},
                                     {{"plane", 2}, {"grams", 3}, {"angle_degrees", 400}}});
    const ProcessResult result = RunCalc({"--jsonl"}, request.dump() + "\n", Russian);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const Json answer = Json::parse(result.out);
    ASSERT_EQ(answer["check"]["outcome"], "judged") << result.out;
    const double toRadians = std::acos(-1.0) / 180.0;
    // Starts at zero, as std::complex does by default; entry 0 is plane 1.
    std::complex<double> onRotor[2];
    // The angle goes in with a minus because a weight stands at F = −arg C, so its argument is −F:
    // the piece at −90° enters as +90°. Planes count from 1 and the array from 0, hence the − 1.
    for (const Json& piece : request["fitted"])
        onRotor[piece["plane"].get<int>() - 1] += std::polar(
            piece["grams"].get<double>(), -piece["angle_degrees"].get<double>() * toRadians);
    // Copied, not bound by reference: the job is a temporary that is gone at the end of this
    // statement.
    const Json reference = TwoPlaneJob()["runs"][0]["readings"];
    for (std::size_t i = 0; i < 2; ++i) {
        std::complex<double> predicted =
            std::polar(reference[i][0].get<double>(), reference[i][1].get<double>() * toRadians);
        for (const Json& cell : plain["influence_table"]) {
            // "residual" names the sensor of reading i, and the table's cells are picked by that
            // name. The name is enough because the job has one speed; with two, it would no longer
            // tell one reading from another.
            if (cell["sensor"] != plain["residual"][i]["sensor"])
                continue;
            predicted += std::polar(cell["amplitude_per_gram"].get<double>(),
                                    cell["phase_degrees"].get<double>() * toRadians) *
                         onRotor[cell["plane"].get<int>() - 1];
        }
        const Json& shown = answer["check"]["readings"][i]["predicted"];
        // The amplitudes measured in the check run play no part in this number; it comes from run
        // 1, the table and the fitted pieces.
        EXPECT_NEAR(shown["amplitude"].get<double>(), std::abs(predicted), 1e-9) << i;
    }
}

// A check run with the rotor's data: judged reading by reading, the residual unbalance per
// plane against its share, one next step; the advice comes with it.
TEST(GeneralRequest, CheckRunJudgedForAnySize) {
    Json request = TwoPlaneJob();
    // Far below run 1's amplitudes of 4 and 3, as after a correction that worked.
    request["check_run"] = Json::parse(R"({"readings": [[0.3, 200], [0.2, 10]]})");
    request["rotor"] = Json::parse(
        R"({"mass_kg": 50, "speed_rpm": 1500, "grade_mm_s": 6.3, "radius_mm": [100, 120]})");
    const ProcessResult result = RunCalc({"--jsonl"}, request.dump() + "\n", Russian);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const Json answer = Json::parse(result.out);
    ASSERT_TRUE(answer.contains("advice")) << result.out;
    const Json& check = answer["check"];
    EXPECT_EQ(check["outcome"], "judged");
    // The next steps the test admits. Which of them is chosen is not pinned, so this guards the
    // vocabulary and not the decision.
    const std::vector<std::string> steps{"finished", "trim", "correct_placement",
                                         "repeat_check_run", "check_reference"};
    EXPECT_NE(std::find(steps.begin(), steps.end(), check["next_step"].get<std::string>()),
              steps.end());
    ASSERT_EQ(check["readings"].size(), 2u);
    EXPECT_DOUBLE_EQ(check["readings"][0]["measured"]["amplitude"].get<double>(), 0.3);
    // Measured against the same reading of run 1: 0.3 / 4 = 7.5 %.
    EXPECT_NEAR(check["readings"][0]["measured"]["percent_of_run_1"].get<double>(), 7.5, 1e-12);
    // The two planes share the permissible unbalance equally: 9549 · 6.3 · 50 / 1500 = 2005.29
    // g·mm, so 1002.645 g·mm for a plane. It is stated as mass times radius, so plane 2's radius
    // of 120 mm does not enter.
    ASSERT_EQ(check["tolerance"]["planes"].size(), 2u);
    // U_per = 9549·6.3·50/1500, half a plane.
    EXPECT_NEAR(check["tolerance"]["planes"][1]["permissible_gmm"].get<double>(),
                9549.0 * 6.3 * 50.0 / 1500.0 / 2.0, 1e-9);
    // Both sides are booleans: the weights to add are a list when the next step is a trim and must
    // not be a list otherwise.
    EXPECT_EQ(check["trim"]["add"].is_array(), check["next_step"] == "trim");
}

// A three-plane line's influence table carries over to the next line as consecutive presses
// of F9 do; a job of any size between them must not disturb it.
TEST(GeneralRequest, LeavesTheCalculatorAsItWas) {
    const std::string sheetLine = RequestText(Sheet::Defaults()) + "\n";
    // The same request is sent twice because what carries over from the first shows in the second
    // answer; that answer is the yardstick for the run with the other job in between.
    const ProcessResult plain = RunCalc({"--jsonl"}, sheetLine + sheetLine, Russian);
    const ProcessResult between =
        RunCalc({"--jsonl"}, sheetLine + TwoPlaneJob().dump() + "\n" + sheetLine, Russian);
    ASSERT_EQ(plain.exitCode, 0);
    ASSERT_EQ(between.exitCode, 0);
    const std::size_t first = plain.out.find('\n');
    // The output ends in a newline, so the search starts one character before it and finds the
    // newline that ends the middle answer. For three answers of one character, 6 characters with
    // their newlines, it starts at 4, finds 3 and gives 4, the start of the last answer.
    const std::size_t lastStart = between.out.rfind('\n', between.out.size() - 2) + 1;
    // Compared as text, so a figure disturbed by the job in between shows even in its last printed
    // digit.
    EXPECT_EQ(between.out.substr(lastStart), plain.out.substr(first + 1));
}

} // namespace
} // namespace rotekar::test
