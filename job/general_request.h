// A job of any size as a front end asks for it: the numbers of advice/general_job.h with the
// names a technician gave the readings (sensor, and speed where several are measured).
#pragma once

#include <string>
#include <vector>

#include "general_check.h"
#include "general_job.h"
#include "general_pieces.h"

namespace rotekar::job {

// The most a job of any size may hold, so that a line cannot ask for unbounded work.
inline constexpr int MostSensors = 64;
inline constexpr int MostSpeeds = 8;
inline constexpr int MostGeneralRuns = 64;
inline constexpr int MostWeightsARun = 64;

struct GeneralRequest {
    advice::GeneralJob job;
    // M names; a reading of run r is sensor m at speed s, at r.readings[s·M + m].
    std::vector<std::string> sensors;
    std::vector<double> speedsRpm; // S speeds; empty: one speed, not named
    // The run with the correction weights on, M·S readings as the runs hold them.
    std::optional<Eigen::VectorXcd> checkRun;
    // For the tolerance: a radius (and a share, where given) per plane.
    std::optional<advice::GeneralRotor> rotor;
    // "positions" and "weight_step" given one a plane (the settings hold them when one number
    // stands for every plane).
    advice::PlanePlaces places;
};

// The readings a run holds: M·S (one speed when none is named).
int ReadingsARun(const GeneralRequest& request);

} // namespace rotekar::job
