// Copies of a job of any size with every reading off by up to the instrument's accuracy, and
// every run (the slow roll and a check run count as runs) off as a whole by up to the
// run-to-run repeatability: the model the three-plane advice draws by (uncertainty.h), for
// any number of readings and runs. Seeded, so the same job always gets the same figures.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <Eigen/Core>

#include "advice_settings.h"
#include "draw_math.h"
#include "general_job.h"

namespace rotekar::advice {

// A job's readings as the draws take them: run r's M readings in column r (the reference
// first), the slow roll and the check run on their own (empty where there is none).
struct GeneralReadings {
    Eigen::MatrixXcd runs;
    Eigen::VectorXcd slowRoll;
    Eigen::VectorXcd check;
};

GeneralReadings ReadingsOf(const GeneralJob& job, const std::optional<Eigen::VectorXcd>& check);

class GeneralCopies {
  public:
    // `check`: a check run copied along with the job, or none.
    GeneralCopies(const GeneralJob& job, const std::optional<Eigen::VectorXcd>& check,
                  const AdviceSettings& settings, std::uint64_t seed);

    // The next copy. Per draw the numbers are taken run by run (the reference, the trial runs,
    // the slow roll, the check run), reading by reading, amplitude first; with a repeatability
    // then two more per run, in the same order.
    void Next(GeneralReadings& copy);

  private:
    // Reading (or run) `at` of the draw, counted on.
    template <typename From, typename To>
    void Perturb(const From& from, To&& to, std::size_t& at) const;
    template <typename To> void Common(To&& run, std::size_t& at) const;

    GeneralReadings readings_;
    double amplitudeShare_;
    double phaseShift_; // radians
    double runAmplitudeShare_;
    double runPhaseShift_;
    bool withRuns_;
    SymmetricNumbers numbers_;
    std::vector<double> drawn_;
    // Per reading, then per run: the phase shift and its sine and cosine.
    std::vector<double> angles_;
    std::vector<double> sines_;
    std::vector<double> cosines_;
};

} // namespace rotekar::advice
