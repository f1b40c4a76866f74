// What the machine's page tells the job's steps: the planes, the sensors and speeds, the rotor
// and the instrument. Plain data; the steps read it and never write it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "advice_settings.h"
#include "job/job_details.h"

namespace rotekar::jobsteps {

struct PlaneSetup {
    double radiusMm = 0.0;            // where the weights sit
    std::optional<int> positions;     // holes or blades; none: any angle
    std::optional<double> trialGrams; // the suggested trial mass; none: not suggested
};

struct JobSetup {
    std::vector<PlaneSetup> planes;   // 1 to 8
    std::vector<std::string> sensors; // at least one
    std::vector<double> speedsRpm;    // empty: one speed, not named
    // The rotor, for the tolerance of the check run; all three or none.
    std::optional<double> rotorMassKg;
    std::optional<double> rotorSpeedRpm;
    std::optional<double> gradeMmPerS;
    job::PhaseSense phaseSense = job::PhaseSense::Lag;
    std::optional<job::Rotation> rotation; // seen from the drive end
    std::optional<double> weightStep;      // grams a weight comes in
    advice::Accuracy accuracy;             // of the instrument
    job::JobDetails details;               // the machine, the place, the technician …
};

// The readings a run holds: every sensor at every speed.
inline int ReadingCount(const JobSetup& setup) {
    const std::size_t speeds = setup.speedsRpm.empty() ? 1 : setup.speedsRpm.size();
    return static_cast<int>(setup.sensors.size() * speeds);
}

} // namespace rotekar::jobsteps
