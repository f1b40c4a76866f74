// Exit statuses of rotekar-calc (and of rotekar-report, which adds its own).
#pragma once

#include "balancing_job.h"

namespace rotekar::cli {

enum ExitCode : int {
    ExitResults = 0,         // results written (or every JSONL line well formed)
    ExitRefused = 1,         // the reading pass refused at least one reading
    ExitZeroDeterminant = 2, // the main determinant is zero
    ExitOverflow = 3,        // a value beyond the double range came up
    ExitUsage = 64,          // bad command line (EX_USAGE)
    ExitMalformed = 65,      // the input is not a sheet / a JSONL line is malformed (EX_DATAERR)
    ExitNoInput = 66,        // the input cannot be opened or read (EX_NOINPUT)
    ExitIoError = 74,        // the output cannot be written (EX_IOERR)
};

// A job's outcome as the exit status of both programs.
constexpr ExitCode ExitStatusOf(JobStatus status) {
    switch (status) {
    case JobStatus::Results:
        break;
    case JobStatus::Refused:
        return ExitRefused;
    case JobStatus::ZeroDeterminant:
        return ExitZeroDeterminant;
    case JobStatus::Overflow:
        return ExitOverflow;
    }
    return ExitResults;
}

} // namespace rotekar::cli
