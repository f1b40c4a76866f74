// The readings a check run is weighed against, as complex vectors A·e^(iφ): run 1, the three
// trial runs the influence table came from, and the trial weights they carried.
//
// A full job holds its own trial runs. A job on a stored table has none: its trial runs are
// rebuilt as the stored table's run 1 plus C(·, k)·m(k), and that run 1, not kept with the
// table, is taken to be this job's run 1 read a second time. The table is then exactly the
// stored one, and its errors count as those of four readings like this job's.
#pragma once

#include <array>
#include <random>

#include "advice_settings.h"
#include "complex_job.h"
#include "reading_sheet.h"
#include "unit_influence.h"

namespace rotekar::advice {

struct JobReadings {
    ComplexVector runOne;
    // The run 1 the table was measured from: used only when ownTrialRuns is false.
    ComplexVector tableRunOne;
    std::array<ComplexVector, PlaneCount> trialRuns; // runs 2-4
    std::array<double, PlaneCount> trialMass{};      // unit of mass of the table
    bool ownTrialRuns = true;
};

JobReadings ReadingsOfJob(const ReadingSheet& sheet,
                          const std::array<double, PlaneCount>& trialMass);
JobReadings ReadingsOnStoredTable(const UnitInfluence& table, const ComplexVector& runOne);

// C(d, k) = (V(k + 1, d) − V₀(1, d)) / m(k), V₀(1) the table's run 1.
ComplexMatrix TableOf(const JobReadings& readings);

// Uniform in [−1, 1) from the top 53 bits, so figures do not depend on the standard
// library's distributions.
double SymmetricDraw(std::mt19937_64& generator);

// A reading off by at most the accuracy: amplitude times 1 + a, phase turned by b, a and b
// uniform within ±accuracy, amplitude first.
Complex PerturbReading(Complex v, const Accuracy& accuracy, std::mt19937_64& generator);
ComplexVector PerturbReadings(const ComplexVector& v, const Accuracy& accuracy,
                              std::mt19937_64& generator);
JobReadings PerturbReadings(const JobReadings& readings, const Accuracy& accuracy,
                            std::mt19937_64& generator);

// E|e|² of one reading's relative complex error e under that uniform model, to first order:
// (a² + b²)/3, a as a fraction and b in radians.
double RelativeReadingVariance(const Accuracy& accuracy);

} // namespace rotekar::advice
