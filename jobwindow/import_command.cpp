/*
 * Leads a job file into the register and turns whatever stops it into a status and a message. The
 * steps run from the file to the register: read the file, make the folder where asked, open the
 * register, write the job; the first failure ends the command. Two helpers word the failures, one
 * naming the job file and one the register, and RegisterProblem also serves the window. Nothing is
 * printed here: the caller puts out the CommandAnswer.
 */
#include "import_command.h"

#include <variant>

#include "job_texts.h"
#include "register/job_import.h"
#include "register/register_file.h"
#include "shown_text.h"

namespace rotekar::jobwindow {

namespace {

CommandAnswer JobFileRefusal(const std::string& jobFile, const reg::RegisterError& error) {
    // Only a file that could not be read exits with 66; every other fault passed here counts as an
    // invalid job file, 65.
    const bool unreadable = error.fault == reg::RegisterFault::JobFileUnreadable;
    return {unreadable ? ExitJobFileMissing : ExitJobFileInvalid,
            {},
            ShownText(jobFile) + ": " +
                (unreadable ? texts::JobFileUnreadable : texts::JobFileInvalid) + "; " +
                texts::NothingAdded + " (" + ShownText(error.message) + ")"};
}

} // namespace

// The register's refusal in the user's words, with the register's own words after it for
// the one who looks further.
CommandAnswer RegisterProblem(const std::string& registerPath, const reg::RegisterError& error,
                              const char* consequence) {
    // What holds for a fault the switch does not name: a failed read or write, status 74. The
    // three named faults mean that the register itself cannot be used and give 73.
    const char* why = texts::RegisterFailed;
    int status = ExitIoError;
    switch (error.fault) {
    case reg::RegisterFault::NotARegister:
        why = texts::RegisterNotARegister;
        status = ExitRegisterRefused;
        break;
    case reg::RegisterFault::Newer:
        why = texts::RegisterNewer;
        status = ExitRegisterRefused;
        break;
    case reg::RegisterFault::Damaged:
        why = texts::RegisterDamaged;
        status = ExitRegisterRefused;
        break;
    default:
        break;
    }
    return {status,
            {},
            texts::RegisterWord + ShownText(registerPath) + ": " + why + "; " + consequence + " (" +
                ShownText(error.message) + ")"};
}

CommandAnswer ImportCommand(const std::string& registerPath, bool makeFolder,
                            const std::string& jobFile, const DecimalSymbol& runSymbol) {
    auto read = reg::ReadJobFileToImport(jobFile, runSymbol);
    if (const auto* error = std::get_if<reg::RegisterError>(&read))
        return JobFileRefusal(jobFile, *error);

    if (makeFolder)
        if (const auto error = reg::MakeFolderFor(registerPath))
            return {ExitRegisterRefused,
                    {},
                    texts::RegisterWord + ShownText(registerPath) + ": " + texts::CannotMakeFolder +
                        " (" + ShownText(error->message) + ")"};
    auto opened = reg::OpenRegister(registerPath);
    if (const auto* error = std::get_if<reg::RegisterError>(&opened))
        return RegisterProblem(registerPath, *error, texts::NothingAdded);
    auto& reg = std::get<reg::Register>(opened);

    const auto written = reg::WriteJobFile(reg, std::get<reg::JobFileToImport>(read));
    if (const auto* error = std::get_if<reg::RegisterError>(&written)) {
        // Writing can still refuse the job rather than the register. These two faults are laid to
        // the file and exit with 65, where RegisterProblem would call them a register failure and
        // give 74.
        if (error->fault == reg::RegisterFault::JobFileInvalid ||
            error->fault == reg::RegisterFault::Refused)
            return JobFileRefusal(jobFile, *error);
        return RegisterProblem(registerPath, *error, texts::NothingAdded);
    }
    const auto& imported = std::get<reg::ImportedJob>(written);
    // The name's opening quotation mark is the end of ImportedOfMachine; its closing one is added
    // here.
    std::string line = texts::ImportedPrefix + ShownText(registerPath) + texts::ImportedJob +
                       std::to_string(imported.job) + texts::ImportedOfMachine +
                       ShownText(imported.machineName) + "»";
    if (!imported.place.empty())
        line += " (" + ShownText(imported.place) + ")";
    line += imported.machineAdded ? texts::ImportedMachineAdded : texts::ImportedMachineKnown;
    return {ExitDone, line, {}};
}

} // namespace rotekar::jobwindow
