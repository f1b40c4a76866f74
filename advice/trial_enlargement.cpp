#include "trial_enlargement.h"

#include <cmath>

#include "general_advice.h"

namespace rotekar::advice {

namespace {

// The run judged as if its change had been k times as large: a job of the runs up to it, with
// its readings moved along the change and its weights scaled.
bool WeakWith(const GeneralJob& job, std::size_t run, double k, double readingError) {
    GeneralJob scaled;
    scaled.planes = job.planes;
    scaled.trialWeightsLeftOn = job.trialWeightsLeftOn;
    scaled.runs.assign(job.runs.begin(), job.runs.begin() + static_cast<long>(run) + 1);
    const Eigen::VectorXcd& before =
        job.trialWeightsLeftOn ? job.runs[run - 1].readings : job.runs.front().readings;
    GeneralRun& last = scaled.runs.back();
    last.readings = before + k * (job.runs[run].readings - before);
    for (GeneralWeight& w : last.weights)
        w.grams *= k;
    return JudgeGeneralTrialRuns(scaled, readingError).back().weak;
}

} // namespace

std::optional<double> TrialEnlargement(const GeneralJob& job, int run, double readingError) {
    if (run < 2 || static_cast<std::size_t>(run) > job.runs.size())
        return std::nullopt;
    const auto r = static_cast<std::size_t>(run - 1);
    if (!WeakWith(job, r, 1.0, readingError))
        return 1.0;
    if (WeakWith(job, r, LargestTrialEnlargement, readingError))
        return std::nullopt;
    // Weak at `low`, strong at `high`; the change grows with k, so the boundary lies between.
    double low = 1.0, high = LargestTrialEnlargement;
    for (int step = 0; step < 60 && high / low > 1.0 + 1e-12; ++step) {
        const double middle = std::sqrt(low * high);
        (WeakWith(job, r, middle, readingError) ? low : high) = middle;
    }
    return std::ceil(high * 100.0 - 1e-6) / 100.0;
}

} // namespace rotekar::advice
