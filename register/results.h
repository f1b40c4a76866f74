// What a job's calculation and check runs gave: the corrections, the pieces fitted, the
// decisions and the influence tables, each call one transaction.
#pragma once

#include <cstdint>
#include <vector>

#include "register/register_file.h"
#include "register/register_records.h"

namespace rotekar::reg {

Outcome<Done> AddCorrections(Register& reg, std::int64_t job,
                             const std::vector<CorrectionRecord>& planes);
Outcome<Done> AddFitted(Register& reg, std::int64_t job, const std::vector<FittedRecord>& pieces);
Outcome<Done> AddDecision(Register& reg, std::int64_t job, const DecisionRecord& decision);
Outcome<std::int64_t> AddInfluenceTable(Register& reg, std::int64_t job,
                                        const InfluenceTableRecord& table);

} // namespace rotekar::reg
