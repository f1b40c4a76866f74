// The jobs of a machine, their runs and the readings as typed. A job is opened, written to
// reading by reading and closed; it is never deleted.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "register/register_file.h"
#include "register/register_records.h"

namespace rotekar::reg {

// A new open job of the machine; `job.id` and `job.state` are ignored.
Outcome<std::int64_t> AddJob(Register& reg, const JobRecord& job);
Outcome<Done> CloseJob(Register& reg, std::int64_t job);
// The machine's jobs, oldest first.
Outcome<std::vector<JobRecord>> ListJobs(Register& reg, std::int64_t machine);

// A run of an open job with its weights; `run.number` must be new in the job.
Outcome<Done> AddRun(Register& reg, std::int64_t job, const RunRecord& run);

// One reading as typed, committed before it returns: a process killed after this answered
// Done loses nothing of it. The same sensor and speed typed again replaces the texts.
Outcome<Done> WriteReading(Register& reg, std::int64_t job, int run, int sensor, int speed,
                           std::string_view amplitudeText, std::string_view phaseText);

// The job with everything written to it.
Outcome<JobContents> ReadJob(Register& reg, std::int64_t job);

} // namespace rotekar::reg
