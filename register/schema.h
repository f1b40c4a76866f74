// The register's schema as forward steps: step N brings a version N−1 register to version N.
// `PRAGMA user_version` holds the version a register has; opening runs the steps it lacks,
// all in one transaction. A new version is one more row in SchemaSteps.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace rotekar::reg {

// "RoTk": PRAGMA application_id of every register, so that another program's SQLite file is
// told from ours.
inline constexpr std::int32_t RegisterApplicationId = 0x526F546B;

struct MigrationStep {
    int version = 0; // the version this step brings the register to
    std::string_view sql;
};

extern const std::array<MigrationStep, 1> SchemaSteps;

// The tables a register of any version from 1 on holds: without them a file carrying our
// application_id is damaged, not ours to write.
inline constexpr std::array<std::string_view, 4> CoreTables{"machines", "jobs", "runs", "readings"};

// The version the last step brings a register to (0 without steps).
int LatestVersion(std::span<const MigrationStep> steps);

} // namespace rotekar::reg
