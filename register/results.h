// What a job's calculation and check runs gave: the corrections, the pieces fitted, the
// decisions and the influence tables, each call one transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "register/register_file.h"
#include "register/register_records.h"

struct sqlite3;

namespace rotekar::reg {

Outcome<Done> AddCorrections(Register& reg, std::int64_t job,
                             const std::vector<CorrectionRecord>& planes);
Outcome<Done> AddFitted(Register& reg, std::int64_t job, const std::vector<FittedRecord>& pieces);
Outcome<Done> AddDecision(Register& reg, std::int64_t job, const DecisionRecord& decision);
Outcome<std::int64_t> AddInfluenceTable(Register& reg, std::int64_t job,
                                        const InfluenceTableRecord& table);

// The newest influence table stored by any job of the machine (the one a short job, a
// trim on a stored table, starts from); none when its jobs stored none.
Outcome<std::optional<StoredTable>> LatestInfluenceTable(Register& reg, std::int64_t machine);

// The trial masses and entries of table `id`, added to `table`.
std::optional<RegisterError> ReadInfluenceTable(sqlite3* db, std::int64_t id,
                                                InfluenceTableRecord& table);

} // namespace rotekar::reg
