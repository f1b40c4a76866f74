// Copies of a job's readings and its check run with every reading off by up to an accuracy,
// made a block of draws at a time: the numbers drawn in bulk, the sines and cosines of a
// block's phase shifts together. Copy after copy they are the copies PerturbReadings gives for
// the readings and then for the check run, draw after draw, on std::mt19937_64(seed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "draw_math.h"
#include "job_readings.h"

namespace rotekar::advice {

class PerturbedCopies {
  public:
    PerturbedCopies(const JobReadings& readings, const ComplexVector& check,
                    const Accuracy& accuracy, std::uint64_t seed);

    // The next copy of the readings and of the check run.
    void Next(JobReadings& copy, ComplexVector& checkCopy);

  private:
    void MakeBlock();

    JobReadings readings_;
    // The readings in the order they are drawn: run 1, the table's run 1 (without trial runs
    // of the job's own), the trial runs, the check run.
    std::vector<Complex> order_;
    double amplitudeShare_;
    double phaseShift_; // radians
    SymmetricNumbers numbers_;
    // Reading j of the block's draw d at [d·order_.size() + j].
    std::vector<double> drawn_;
    std::vector<double> angle_;
    std::vector<double> sine_;
    std::vector<double> cosine_;
    std::vector<Complex> copies_;
    std::size_t next_ = DrawBlock;
};

} // namespace rotekar::advice
