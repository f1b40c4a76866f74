// The members of a JSON Lines request that carry the job past the first correction:
// "rotor" ({"mass_kg", "speed_rpm", "grade_mm_s", "radius_mm": [3], "plane_shares": [3]}),
// "check_run" (the six texts "Vo1", "Fo1", "Vo2", "Fo2", "Vo3", "Fo3" of the run with the
// correction weights on) and "fitted" (the pieces actually fitted, each
// {"plane", "grams", "angle_degrees"}); for a trim request without
// trial runs "run_1" (six texts as the check run's) and "influence_table" (as an earlier
// answer's advice.influence_table).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "complex_job.h"
#include "iso_tolerance.h"
#include "options/run_texts.h"
#include "unit_influence.h"

namespace rotekar::cli {

struct FittedPiece {
    int plane = 0; // 1-3
    double grams = 0.0;
    double angleDegrees = 0.0; // result-angle sense
};

struct JobEndRequest {
    std::optional<advice::RotorData> rotor;
    std::optional<RunTexts> checkRun; // Vo1, Fo1, … Fo3
    std::optional<std::vector<FittedPiece>> fitted;
    std::optional<RunTexts> runOne;
    std::optional<advice::UnitInfluence> table;
    bool tablePerGram = false;
};

bool IsJobEndMember(std::string_view key);

// Reads one job-end member's value; the problem for an input_error.
std::optional<std::string> ReadJobEndMember(std::string_view key, const nlohmann::json& value,
                                            JobEndRequest& out);
// What the members need of each other, once all are read.
std::optional<std::string> FinishJobEndMembers(const JobEndRequest& out);

} // namespace rotekar::cli
