// A job file into the register: the JSON request rotekar-calc and rotekar-report read (a
// three-plane job, a trim on a stored table, a job of any size), read by their own reader and
// run once by the job layer as they run it; the machine (found by name and place, else
// added), a job with its runs and readings, the correction, the pieces, the check run's
// decision and the influence table are written in one transaction. A file that does not
// read or does not calculate changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "decimal_number.h"
#include "job/job_request.h"
#include "job/run_job.h"
#include "register/register_file.h"

namespace rotekar::reg {

struct ImportedJob {
    std::int64_t machine = 0;
    bool machineAdded = false; // else the register had it
    std::int64_t job = 0;
    std::string machineName; // as the register keeps it (the file's name without one)
    std::string place;
};

// A job file read and calculated, not yet written anywhere.
struct JobFileToImport {
    std::string path;
    job::JobRequest request;
    job::JobRun run;
};

// The file read and run; no register is touched, so that a file that cannot be imported
// leaves even a register not yet made unmade.
Outcome<JobFileToImport> ReadJobFileToImport(const std::string& path,
                                             const DecimalSymbol& runSymbol = ",");
// What was read, written in one transaction.
Outcome<ImportedJob> WriteJobFile(Register& reg, const JobFileToImport& prepared);

// `runSymbol`: the decimal symbol of readings in a file that names none (the user's).
Outcome<ImportedJob> ImportJobFile(Register& reg, const std::string& path,
                                   const DecimalSymbol& runSymbol = ",");

} // namespace rotekar::reg
