/*
 * Decides from the command line which of four things to do: print the usage, print the version,
 * import a file or open the window. Usage and version come before the register's path is looked
 * for, so they work where none can be found. Only the window path creates a QApplication. Messages
 * go to standard error under the program's name, results to standard output, and each path returns
 * the exit status.
 */
#include "job_program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include <QApplication>
#include <QMessageBox>

#include "import_command.h"
#include "job_command_line.h"
#include "job_texts.h"
#include "job_window.h"
#include "register/register_file.h"
#include "shown_text.h"
#include "user_decimal_symbol.h"

namespace rotekar::jobwindow {

namespace {

void PrintError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", texts::Program, message.c_str());
}

int PrintOut(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    // Standard output may be buffered, so a full disk can show only at the flush; without it the
    // program could exit with 0 and its text lost.
    if (std::fflush(stdout) != 0) {
        PrintError(std::string(texts::CannotWriteOutput) + ": " + std::strerror(errno));
        return ExitIoError;
    }
    return ExitDone;
}

// A result that cannot be written overrides the answer's own status: an import that is done,
// status 0, exits with 74 if its line is lost.
int Answer(const CommandAnswer& answer) {
    if (!answer.err.empty())
        PrintError(answer.err);
    if (!answer.out.empty())
        if (const int status = PrintOut(answer.out + "\n"); status != ExitDone)
            return status;
    return answer.status;
}

// The window on an open register; a register that cannot be opened is said in a box and on
// standard error, with the import's statuses.
int RunWindow(int argc, char** argv, const std::string& registerPath, bool makeFolder) {
    // Must come before any widget, the error box included.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rotekar-job"));
    QApplication::setApplicationVersion(QStringLiteral(ROTEKAR_VERSION));
    const auto fail = [](const CommandAnswer& answer) {
        PrintError(answer.err);
        // The box says it as a sentence; the line on standard error as a program's message.
        QString sentence = QString::fromStdString(answer.err);
        // An empty string has no first character to change.
        if (!sentence.isEmpty())
            sentence[0] = sentence[0].toUpper();
        QMessageBox::critical(nullptr, QString::fromUtf8(texts::WindowTitle), sentence);
        return answer.status;
    };
    if (makeFolder)
        if (const auto error = reg::MakeFolderFor(registerPath))
            return fail({ExitRegisterRefused,
                         {},
                         texts::RegisterWord + ShownText(registerPath) + ": " +
                             texts::CannotMakeFolder + "; " + texts::WindowNotOpened + " (" +
                             ShownText(error->message) + ")"});
    auto opened = reg::OpenRegister(registerPath);
    if (const auto* error = std::get_if<reg::RegisterError>(&opened))
        return fail(RegisterProblem(registerPath, *error, texts::WindowNotOpened));
    // The register lives in `opened`, which is declared before the window and so destroyed after
    // it.
    JobWindow window(std::get<reg::Register>(opened), QString::fromStdString(registerPath),
                     UserDecimalSymbol());
    window.show();
    return application.exec();
}

} // namespace

int RunJobProgram(int argc, char** argv) {
    // argc can be 0; then there is no program name to skip and the list is empty.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = ParseJobCommandLine(args);
    if (const auto* error = std::get_if<JobUsageError>(&parsed)) {
        // One line that says what is wrong; the whole usage is one option away.
        PrintError(error->message);
        std::fprintf(stderr, "%s\n", texts::TryHelp);
        return ExitUsage;
    }
    const JobOptions& options = std::get<JobOptions>(parsed);
    if (options.help)
        return PrintOut(texts::UsageText);
    if (options.version)
        return PrintOut("rotekar-job " ROTEKAR_VERSION "\n");

    // Settled before the path is filled in, because both the import and the window make the folder
    // for the default register only; a path given with --register gets none made.
    const bool defaultRegister = !options.registerPath;
    const auto registerPath = defaultRegister ? reg::DefaultRegisterPath() : options.registerPath;
    if (!registerPath) {
        PrintError(texts::NoHome);
        return ExitRegisterRefused;
    }
    if (options.importFile)
        return Answer(ImportCommand(*registerPath, defaultRegister, *options.importFile,
                                    UserDecimalSymbol()));
    return RunWindow(argc, argv, *registerPath, defaultRegister);
}

} // namespace rotekar::jobwindow
