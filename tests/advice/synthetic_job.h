// Balancing jobs made from a chosen run-1 vibration and influence table, so that the answer
// is known: run i+1 reads V(1) plus column i of the table.
#pragma once

#include <array>
#include <cmath>
#include <complex>

#include <string>

#include "balancing_job.h"
#include "polar.h"
#include "texts.h"

namespace rotekar::advice::test {

struct Polar {
    double amplitude;
    double degrees;
};

struct SyntheticJob {
    std::array<Polar, PlaneCount> runOne;
    std::array<std::array<Polar, PlaneCount>, PlaneCount> influence; // [plane][trial plane]
};

inline std::complex<double> ToComplex(Polar p) {
    return std::polar(p.amplitude, p.degrees / DegreesPerRadian);
}

inline BalancingJob BuildJob(const SyntheticJob& s) {
    BalancingJob job;
    for (int run = 0; run < RunCount; ++run) {
        for (int d = 0; d < PlaneCount; ++d) {
            std::complex<double> v = ToComplex(s.runOne[d]);
            if (run > 0)
                v += ToComplex(s.influence[d][run - 1]);
            double phase = std::arg(v);
            if (phase < 0.0)
                phase += TwoPi;
            job.sheet.Amplitude[run][d] = std::abs(v);
            job.sheet.Phase[run][d] = phase;
        }
    }
    return job;
}

// The same job with plane d's sensor read in another unit: run 1 and every influence in
// that plane multiplied by `factor`.
inline SyntheticJob InOtherUnit(SyntheticJob s, int plane, double factor) {
    s.runOne[plane].amplitude *= factor;
    for (Polar& p : s.influence[plane])
        p.amplitude *= factor;
    return s;
}

// The calculator's default sheet (the manual's example), calculated.
inline BalancingJob DefaultSheetJob(JobOutcome& outcome) {
    ReadingTexts texts;
    for (int position = 0; position < ReadingCount; ++position)
        texts[position] = std::string(DefaultReadingTexts[position]);
    BalancingJob job;
    outcome = job.Calculate(texts, ",");
    return job;
}

// A diagonal table: cond = 6 / 4 = 1.5; W = (33.33 % at 190°, 30 % at 140°, 62.5 % at 330°).
inline const SyntheticJob WellSeparated{
    {{{2, 30}, {1.5, 200}, {2.5, 100}}},
    {{{{{6, 40}, {0, 0}, {0, 0}}}, {{{0, 0}, {5, 160}, {0, 0}}}, {{{0, 0}, {0, 0}, {4, 250}}}}}};

// Trial runs 3 and 4 act almost alike in every plane.
inline const SyntheticJob NearlyDependent{{{{3, 0}, {2, 90}, {4, 180}}},
                                          {{{{{5, 0}, {2, 60}, {2.1, 62}}},
                                            {{{1, 100}, {4, 30}, {4, 31}}},
                                            {{{2, 270}, {3, 200}, {3.05, 201}}}}}};

// The trial weight of plane 2 moves plane 2 by under 9 % and 3°.
inline const SyntheticJob WeakTrial{{{{10, 0}, {10, 120}, {10, 240}}},
                                    {{{{{8, 90}, {0.3, 0}, {0.2, 0}}},
                                      {{{0.3, 0}, {1, 90}, {0.3, 0}}},
                                      {{{0.2, 0}, {0.3, 0}, {8, 330}}}}}};

} // namespace rotekar::advice::test
