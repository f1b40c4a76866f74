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

    // The next DrawBlock copies at once, the real and imaginary parts of reading j of draw d
    // at [j·DrawBlock + d], the readings in the order Next takes them in: run 1, the table's
    // run 1 unless the job has trial runs of its own, the trial runs, the check run. Not to be
    // mixed with Next within a block.
    struct Block {
        const double* re;
        const double* im;
    };
    Block NextBlock();
    std::size_t ReadingsPerDraw() const { return order_.size(); }

  private:
    void MakeBlock();

    JobReadings readings_;
    // The readings in the order they are drawn: run 1, the table's run 1 (without trial runs
    // of the job's own), the trial runs, the check run.
    std::vector<Complex> order_;
    double amplitudeShare_;
    double phaseShift_; // radians
    SymmetricNumbers numbers_;
    // The block's numbers as drawn: draw after draw, reading after reading, amplitude's and
    // phase's in turn.
    std::vector<double> drawn_;
    // From here on reading j of draw d at [j·DrawBlock + d], so that the loops run over draws.
    std::vector<double> share_;
    std::vector<double> angle_;
    std::vector<double> sine_;
    std::vector<double> cosine_;
    std::vector<double> copyRe_;
    std::vector<double> copyIm_;
    std::size_t next_ = DrawBlock;
};

} // namespace rotekar::advice
