/*
 * Judges how far a balancing job's readings can be relied on. AdviseGeneralJob derives one
 * relative reading error from the settings and measures both the trial runs and the conditioning
 * against it. Only when the outcome holds results does it also solve the job again for many drawn
 * copies of the readings, to show how widely the correction scatters.
 */
#include "general_advice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "general_copies.h"
#include "general_solve.h"
#include "trial_response.h"

namespace rotekar::advice {

namespace {

// a / b with 0 / 0 = 0 and a / 0 = ∞, as the three-plane trial runs count it.
double Share(double a, double b) {
    // The infinite share lets a change from a zero reading count as a strong response, while no
    // change at all stays 0.
    if (b > 0.0)
        return a / b;
    return a > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
}

} // namespace

std::string_view ConditioningKey(Conditioning c) {
    switch (c) {
    case Conditioning::Good:
        return "good";
    case Conditioning::Fair:
        return "fair";
    case Conditioning::Poor:
        return "poor";
    }
    return "poor";
}

std::string_view ConditioningText(Conditioning c) {
    switch (c) {
    case Conditioning::Good:
        return "the planes separate well: the reading errors move the correction by at most "
               "about a tenth of itself";
    case Conditioning::Fair:
        return "the planes separate fairly: the reading errors may move the correction by up "
               "to half of itself; see the spread";
    case Conditioning::Poor:
        return "the planes separate poorly: the reading errors may change the correction as "
               "much as it is large; measure at more points or speeds, or use heavier trial "
               "weights";
    }
    return "";
}

// The condition number bounds how much a relative error grows on its way into the correction: 5
// times an error of 0.02 gives 0.1. A NaN product fails both comparisons and so ends as Poor.
Conditioning JudgeConditioning(double conditionNumber, double readingError) {
    const double amplified = conditionNumber * readingError;
    if (amplified <= GoodConditioning)
        return Conditioning::Good;
    if (amplified <= FairConditioning)
        return Conditioning::Fair;
    return Conditioning::Poor;
}

std::vector<GeneralTrialResponse> JudgeGeneralTrialRuns(const GeneralJob& job,
                                                        double readingError) {
    std::vector<GeneralTrialResponse> responses;
    // Run 0 is the reference and has no response of its own; the reported number counts from 1, so
    // index 1 becomes run 2.
    for (std::size_t r = 1; r < job.runs.size(); ++r) {
        GeneralTrialResponse response;
        response.run = static_cast<int>(r) + 1;
        for (const GeneralWeight& w : job.runs[r].weights)
            response.planes.push_back(w.plane + 1);
        // std::unique drops only neighbouring duplicates, hence the sort: planes 2, 1, 2 become 1,
        // 2.
        std::sort(response.planes.begin(), response.planes.end());
        response.planes.erase(std::unique(response.planes.begin(), response.planes.end()),
                              response.planes.end());
        // With the trial weights left on, the first run would also show the effect of earlier
        // weights, so the change is taken from the run just before.
        const Eigen::VectorXcd& before =
            job.trialWeightsLeftOn ? job.runs[r - 1].readings : job.runs.front().readings;
        const Eigen::VectorXcd& after = job.runs[r].readings;
        // The largest value over the readings counts, so one responding reading is enough. From 10
        // to 11 in phase at an error of 0.02, the share is 0.1 and the ratio to the error 1 /
        // (0.02 · 21) = 2.4.
        for (Eigen::Index i = 0; i < after.size(); ++i) {
            const double change = std::abs(after(i) - before(i));
            response.changeShare =
                std::max(response.changeShare, Share(change, std::abs(before(i))));
            response.changeToError =
                std::max(response.changeToError,
                         Share(change, readingError * (std::abs(before(i)) + std::abs(after(i)))));
        }
        response.weak =
            response.changeShare < WeakChangeShare || response.changeToError < WeakChangeToError;
        responses.push_back(std::move(response));
    }
    return responses;
}

GeneralSpread SampleGeneralSpread(const GeneralJob& job, const AdviceSettings& settings,
                                  std::uint64_t seed, int draws) {
    GeneralSpread spread;
    spread.draws = draws;
    spread.seed = seed;
    const auto planes = static_cast<std::size_t>(job.planes);
    std::vector<std::vector<double>> grams(planes), angles(planes);
    for (std::size_t k = 0; k < planes; ++k) {
        // A negative count converted to std::size_t would become a huge reservation.
        grams[k].reserve(static_cast<std::size_t>(std::max(draws, 0)));
        angles[k].reserve(static_cast<std::size_t>(std::max(draws, 0)));
    }
    DrawSolver solver(job);
    GeneralCopies copies(job, std::nullopt, settings, seed);
    GeneralReadings copy;
    Eigen::VectorXcd reference, x;
    int deficient = 0;
    for (int draw = 0; draw < draws; ++draw) {
        copies.Next(copy);
        // The table is rebuilt for each draw, so errors in the trial runs reach the weights as
        // well as those in the reference run.
        solver.Table(copy.runs);
        reference = copy.runs.col(0);
        if (copy.slowRoll.size() > 0)
            reference -= copy.slowRoll;
        // A draw that cannot be solved is counted but adds no weights, so the spread describes the
        // solvable draws only.
        if (!solver.Cancel(reference, x)) {
            ++deficient;
            continue;
        }
        for (std::size_t k = 0; k < planes; ++k) {
            const std::complex<double> w = x(static_cast<Eigen::Index>(k));
            grams[k].push_back(std::abs(w));
            // A zero weight has no direction, so a plane's angle list can be shorter than its mass
            // list; the two must not be paired by index.
            if (std::abs(w) > 0.0)
                angles[k].push_back(WeightAngleDegrees(w));
        }
    }
    if (draws > 0)
        spread.deficientShare = static_cast<double>(deficient) / draws;
    for (std::size_t k = 0; k < planes; ++k)
        spread.planes.push_back({static_cast<int>(k) + 1, SpreadOfDraws(grams[k], angles[k])});
    return spread;
}

GeneralAdvice AdviseGeneralJob(const GeneralJob& job, const GeneralOutcome& outcome,
                               const AdviceSettings& settings, std::uint64_t seed, int draws) {
    GeneralAdvice advice;
    advice.settings = settings;
    advice.readingError = ReadingRelativeError(CombinedAccuracy(settings));
    advice.trialRuns = JudgeGeneralTrialRuns(job, advice.readingError);
    const GeneralTrialResponse* weakest = nullptr;
    // Among weak runs the smallest change relative to the error wins, and a tie keeps the earlier
    // run.
    for (const GeneralTrialResponse& r : advice.trialRuns) {
        if (r.weak && (weakest == nullptr || r.changeToError < weakest->changeToError))
            weakest = &r;
    }
    if (weakest != nullptr)
        advice.redoRun = weakest->run;
    // The trial runs are judged before this return, so a job without results can still name the
    // run to repeat.
    if (outcome.status != GeneralStatus::Results)
        return advice;
    advice.conditioning = JudgeConditioning(outcome.conditionNumber, advice.readingError);
    advice.spread = SampleGeneralSpread(job, settings, seed, draws);
    return advice;
}

} // namespace rotekar::advice
