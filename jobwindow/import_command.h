// rotekar-job --import: a job file into the register, without a window. The file is read and
// calculated before the register is opened, so that a file that cannot be imported leaves the
// register, made or not, as it was; then it is written in one transaction.
#pragma once

#include <string>

#include "decimal_number.h"
#include "register/register_records.h"

namespace rotekar::jobwindow {

// Exit statuses (sysexits.h) of rotekar-job beyond 0.
enum JobExitCode : int {
    ExitDone = 0,
    ExitUsage = 64,           // EX_USAGE: the command line
    ExitJobFileInvalid = 65,  // EX_DATAERR: not a job file, or no correction from it
    ExitJobFileMissing = 66,  // EX_NOINPUT: the job file cannot be opened or read
    ExitRegisterRefused = 73, // EX_CANTCREAT: not a register, a newer one, a damaged one, or
                              // its folder cannot be made
    ExitIoError = 74,         // EX_IOERR: reading or writing the register or standard output
};

// What the command answers: the status, the line for standard output, the message for
// standard error (each without the program's name, one line or none).
struct CommandAnswer {
    int status = ExitDone;
    std::string out;
    std::string err;
};

// The register's refusal to open, or a failed read or write, in the user's words, with the
// status it exits with.
// `consequence` says what did not happen (job_texts.h).
CommandAnswer RegisterProblem(const std::string& registerPath, const reg::RegisterError& error,
                              const char* consequence);

// `registerPath` the register to write, `makeFolder` whether its folders are made (the
// default register's are).
CommandAnswer ImportCommand(const std::string& registerPath, bool makeFolder,
                            const std::string& jobFile, const DecimalSymbol& runSymbol);

} // namespace rotekar::jobwindow
