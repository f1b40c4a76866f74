/*
 * Builds a job's readings from its sheet or from a stored table, derives the influence table from
 * them, and makes randomly disturbed copies. The ownTrialRuns flag set by the two builders decides
 * which run 1 the table is measured from, and whether a copy draws separate errors for it. Draws
 * come from the caller's generator in a fixed order, so equal seeds give equal copies.
 */
#include "job_readings.h"

#include <cmath>

#include "polar.h"

namespace rotekar::advice {

JobReadings ReadingsOfJob(const ReadingSheet& sheet,
                          const std::array<double, PlaneCount>& trialMass) {
    JobReadings r;
    r.runOne = RunVector(sheet, 1);
    r.tableRunOne = r.runOne;
    for (int k = 0; k < PlaneCount; ++k)
        r.trialRuns[k] = RunVector(sheet, k + 2);
    r.trialMass = trialMass;
    r.ownTrialRuns = true;
    return r;
}

JobReadings ReadingsOnStoredTable(const UnitInfluence& table, const ComplexVector& runOne) {
    const ComplexMatrix c = UnitMatrix(table);
    JobReadings r;
    r.runOne = runOne;
    r.tableRunOne = runOne;
    // The inverse of TableOf: taking run 1 off again and dividing by the mass returns the stored
    // column, up to rounding.
    for (int k = 0; k < PlaneCount; ++k)
        r.trialRuns[k] = runOne + c.col(k) * table.trialMass[k];
    r.trialMass = table.trialMass;
    r.ownTrialRuns = false;
    return r;
}

ComplexMatrix TableOf(const JobReadings& readings) {
    const ComplexVector& base = readings.ownTrialRuns ? readings.runOne : readings.tableRunOne;
    ComplexMatrix c;
    for (int k = 0; k < PlaneCount; ++k)
        c.col(k) = (readings.trialRuns[k] - base) / readings.trialMass[k];
    return c;
}

double SymmetricDraw(std::mt19937_64& generator) {
    // The shift leaves 53 bits, which a double holds exactly. A word of 2^63 gives 0.5 here and so
    // a draw of 0.
    const double unit = static_cast<double>(generator() >> 11) * 0x1.0p-53;
    return 2.0 * unit - 1.0;
}

Complex PerturbReading(Complex v, const Accuracy& accuracy, std::mt19937_64& generator) {
    // Two separate statements fix the order of the draws, which C++ would leave open within one
    // expression.
    const double a = accuracy.amplitudePercent / 100.0 * SymmetricDraw(generator);
    const double b = accuracy.phaseDegrees / DegreesPerRadian * SymmetricDraw(generator);
    return v * (1.0 + a) * std::polar(1.0, b);
}

ComplexVector PerturbReadings(const ComplexVector& v, const Accuracy& accuracy,
                              std::mt19937_64& generator) {
    ComplexVector out;
    for (int p = 0; p < PlaneCount; ++p)
        out(p) = PerturbReading(v(p), accuracy, generator);
    return out;
}

JobReadings PerturbReadings(const JobReadings& readings, const Accuracy& accuracy,
                            std::mt19937_64& generator) {
    JobReadings out = readings;
    out.runOne = PerturbReadings(readings.runOne, accuracy, generator);
    // With its own trial runs a job has a single run 1, so both members must carry the same error;
    // a second draw would also shift all later ones.
    out.tableRunOne = readings.ownTrialRuns
                          ? out.runOne
                          : PerturbReadings(readings.tableRunOne, accuracy, generator);
    for (int k = 0; k < PlaneCount; ++k)
        out.trialRuns[k] = PerturbReadings(readings.trialRuns[k], accuracy, generator);
    return out;
}

double RelativeReadingVariance(const Accuracy& accuracy) {
    const double a = accuracy.amplitudePercent / 100.0;
    const double b = accuracy.phaseDegrees / DegreesPerRadian;
    // A uniform error within ±a has variance a²/3. For 3 % and 2°, (0.03² + 0.0349²)/3 is about
    // 0.0007.
    return (a * a + b * b) / 3.0;
}

} // namespace rotekar::advice
