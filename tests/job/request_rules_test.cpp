// The rules between a request's members, once for every front end: which problems a request
// has (in the order a front end names them), when the advice is worked out, and the unit of
// mass a stored table brings.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "job/request_rules.h"

namespace rotekar::job {
namespace {

using Problems = std::vector<RequestProblem>;

// Amplitude and phase texts in turn, plane by plane. The trim cases also use them as run 1,
// because the expected results here turn on whether a run is given and not on its figures.
const TypedRun CheckRun{"1,1", "40", "0,9", "200", "0,5", "300"};

// A rotor with every figure filled in, so that a case differs from its neighbours only in having a
// rotor at all. No expectation below names one of its values.
advice::RotorData Rotor() {
    advice::RotorData rotor;
    rotor.massKg = 500;
    rotor.speedRpm = 1500;
    rotor.gradeMmPerS = 6.3;
    rotor.radiusMm = {450, 450, 450};
    return rotor;
}

// The three masses differ from each other and from Given, so a table's mass landing in the wrong
// plane, or one mass spread over all planes, fails the unit test. The influence figures are left
// unset because nothing here calculates with them.
StoredTable Table(bool perGram) {
    StoredTable stored;
    stored.perGram = perGram;
    stored.table.trialMass = {20, 30, 40};
    return stored;
}

// One request, built by letting `give` change a default one, with the exact problem list and the
// advice answer it must produce. The two answers are independent: a request can have problems and
// still ask for advice.
struct RulesCase {
    const char* name;
    std::function<void(JobRequest&)> give;
    Problems problems;
    bool adviceAsked;
};

// GoogleTest prints a failing parameter through this operator, so the message shows the case's
// name instead of the object's raw bytes.
std::ostream& operator<<(std::ostream& out, const RulesCase& c) {
    return out << c.name;
}

class RequestRulesTest : public ::testing::TestWithParam<RulesCase> {};

// The lists are compared as vectors, so a missing, extra or reordered problem fails the case. Each
// case starts from a fresh request and carries nothing over.
TEST_P(RequestRulesTest, NamesEveryProblemInOrder) {
    JobRequest request;
    GetParam().give(request);
    EXPECT_EQ(RequestProblems(request), GetParam().problems);
    EXPECT_EQ(AdviceAsked(request), GetParam().adviceAsked);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestRulesTest,
    ::testing::Values(
        RulesCase{"readings_alone", [](JobRequest&) {}, {}, false},
        RulesCase{"advice_asked", [](JobRequest& r) { r.advice = true; }, {}, true},
        // A check run's and a stored table's figures are advice.
        RulesCase{"check_run_alone", [](JobRequest& r) { r.checkRun = CheckRun; }, {}, true},
        RulesCase{"check_run_rotor_fitted_grams",
                  [](JobRequest& r) {
                      r.checkRun = CheckRun;
                      r.rotor = Rotor();
                      r.fitted = std::vector<FittedPiece>{{1, 8, 45}};
                      r.settings.trialGrams = std::array<double, PlaneCount>{20, 20, 20};
                  },
                  {},
                  true},
        RulesCase{"rotor_without_check_run_or_grams",
                  [](JobRequest& r) { r.rotor = Rotor(); },
                  {RequestProblem::RotorWithoutCheckRun, RequestProblem::RotorWithoutTrialMass},
                  false},
        RulesCase{"fitted_and_rotor_without_anything",
                  [](JobRequest& r) {
                      r.rotor = Rotor();
                      // An empty list still counts as given, unlike a list never set. Both fitted
                      // problems are therefore expected, and they come before the two for the
                      // rotor.
                      r.fitted = std::vector<FittedPiece>{};
                  },
                  {RequestProblem::FittedWithoutCheckRun, RequestProblem::FittedWithoutTrialMass,
                   RequestProblem::RotorWithoutCheckRun, RequestProblem::RotorWithoutTrialMass},
                  false},
        RulesCase{"fitted_without_grams",
                  [](JobRequest& r) {
                      r.checkRun = CheckRun;
                      // The check run settles one of the two fitted problems and leaves the trial
                      // mass. Advice stays asked for, since the check run alone asks for it.
                      r.fitted = std::vector<FittedPiece>{{2, 3, 100}};
                  },
                  {RequestProblem::FittedWithoutTrialMass},
                  true},
        // A job of any size counts its pieces in grams without a trial mass; they still go
        // with a check run.
        RulesCase{"general_fitted_with_check_run",
                  [](JobRequest& r) {
                      // The check run is set inside `general`, while the request's own `checkRun`
                      // stays empty. It satisfies the rule for fitted pieces but does not ask for
                      // advice, hence the false below.
                      r.general.emplace().checkRun = Eigen::VectorXcd::Ones(2);
                      r.fitted = std::vector<FittedPiece>{{2, 3, 100}};
                  },
                  {},
                  false},
        RulesCase{"general_fitted_without_check_run",
                  [](JobRequest& r) {
                      // The bare emplace makes this a job of any size without a check run, so only
                      // that problem remains and the trial mass is not missed.
                      r.general.emplace();
                      r.fitted = std::vector<FittedPiece>{{1, 3, 100}};
                  },
                  {RequestProblem::FittedWithoutCheckRun},
                  false},
        RulesCase{"rotor_without_grams",
                  [](JobRequest& r) {
                      r.checkRun = CheckRun;
                      r.rotor = Rotor();
                  },
                  {RequestProblem::RotorWithoutTrialMass},
                  true},
        RulesCase{"run_one_without_table",
                  [](JobRequest& r) { r.runOne = CheckRun; },
                  {RequestProblem::TrimIncomplete},
                  false},
        RulesCase{"table_without_run_one",
                  [](JobRequest& r) { r.storedTable = Table(true); },
                  {RequestProblem::TrimIncomplete},
                  true},
        RulesCase{"trim_on_a_stored_table",
                  [](JobRequest& r) {
                      r.runOne = CheckRun;
                      // With run 1 and the table both present the trim is complete, even for a
                      // table that is not per gram. The table is what asks for the advice: run 1
                      // alone, two cases up, does not.
                      r.storedTable = Table(false);
                  },
                  {},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// `given` is the trial mass before the call and `taken` the one expected after it; an empty
// optional means no trial mass.
struct UnitCase {
    const char* name;
    std::optional<StoredTable> table;
    std::optional<std::array<double, PlaneCount>> given;
    std::optional<std::array<double, PlaneCount>> taken;
};

std::ostream& operator<<(std::ostream& out, const UnitCase& c) {
    return out << c.name;
}

class StoredTableUnitTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(StoredTableUnitTest, CountsInTheTablesUnit) {
    JobRequest request;
    request.storedTable = GetParam().table;
    request.settings.trialGrams = GetParam().given;
    // Changes the request in place, so the trial mass must be set before this call and compared
    // after it.
    TakeStoredTableUnit(request);
    EXPECT_EQ(request.settings.trialGrams, GetParam().taken);
}

constexpr std::array<double, PlaneCount> Given{5, 5, 5};
// Must stay equal to the masses Table() stores, and different from Given, or a kept trial mass
// could not be told from a replaced one.
constexpr std::array<double, PlaneCount> TableMass{20, 30, 40};

INSTANTIATE_TEST_SUITE_P(
    Tables, StoredTableUnitTest,
    ::testing::Values(
        UnitCase{"no_table_keeps_the_trial_mass", std::nullopt, Given, Given},
        UnitCase{"per_gram_table_brings_its_trial_mass", Table(true), Given, TableMass},
        UnitCase{"per_gram_table_without_a_trial_mass", Table(true), std::nullopt, TableMass},
        UnitCase{"per_percent_table_drops_the_trial_mass", Table(false), Given, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::job
