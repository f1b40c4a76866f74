// rotekar-report: one balancing job in, its report out, as a PDF or the first page as PNG.
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include <QGuiApplication>

#include "io/input_limits.h"
#include "job_file.h"
#include "json_fault.h"
#include "report_command_line.h"
#include "report_content.h"
#include "report_exit_codes.h"
#include "report_file.h"
#include "report_fonts.h"
#include "report_request.h"
#include "shown_text.h"
#include "user_decimal_symbol.h"

namespace {

using namespace rotekar;
using namespace rotekar::report;

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "rotekar-report: %s\n", message.c_str());
    return status;
}

// Qt's own warnings (a missing runtime folder of the offscreen platform, say) are no
// concern of someone who asked for a report; the program reports its own problems.
void QuietQt(QtMsgType, const QMessageLogContext&, const QString&) {}

int PrintText(const char* text) {
    std::fputs(text, stdout);
    if (std::fflush(stdout) != 0)
        return Fail(cli::ExitIoError, "cannot write standard output");
    return cli::ExitResults;
}

// The outcomes without a report: the messages rotekar-calc prints, and its statuses.
int NoReport(const JobOutcome& outcome) {
    for (const std::string& message : outcome.messages)
        std::fprintf(stderr, "rotekar-report: %s\n", message.c_str());
    return cli::ExitStatusOf(outcome.status);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = ParseReportCommandLine(args);
    if (const auto* error = std::get_if<ReportUsageError>(&parsed)) {
        std::fprintf(stderr, "rotekar-report: %s\nTry 'rotekar-report --help'.\n",
                     error->message.c_str());
        return cli::ExitUsage;
    }
    const ReportOptions& options = std::get<ReportOptions>(parsed);
    if (options.help)
        return PrintText(ReportUsageText);
    if (options.version)
        return PrintText("rotekar-report " ROTEKAR_VERSION "\n");

    // Every name the user gave is shown by the one rule of every message.
    const std::string jobName =
        options.job == "-" ? std::string("standard input") : ShownText(options.job);
    const auto file = ReadJobFile(options.job);
    if (const auto* problem = std::get_if<JobFileProblem>(&file))
        return Fail(problem->readFailure ? cli::ExitNoInput : cli::ExitMalformed,
                    problem->readFailure ? problem->message : jobName + ": " + problem->message);
    const std::string& text = std::get<JobText>(file).text;
    const auto request = ReadReportRequest(text);
    if (const auto* error = std::get_if<std::string>(&request))
        return Fail(cli::ExitMalformed,
                    jobName + ": " + WithFaultPosition(text, *error, cli::RequestDepthLimit));

    // The report is drawn, never shown: no display is needed or looked for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQt);
    int qtArgc = 1;
    char name[] = "rotekar-report";
    char* qtArgv[] = {name, nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    const ReportContent content =
        ComputeReport(std::get<job::JobRequest>(request), UserDecimalSymbol());
    if (content.outcome.status != JobStatus::Results)
        return NoReport(content.outcome);

    if (const auto problem = LoadReportFonts(QStringLiteral(ROTEKAR_FONT_FOLDER)))
        return Fail(ExitFontsMissing, *problem);
    if (const auto problem = WriteReport(options.output, *FormatOfName(options.output), content,
                                         QStringLiteral(ROTEKAR_VERSION)))
        return Fail(ExitCannotCreate,
                    "cannot write " + ShownText(options.output) + ": " + *problem);
    return cli::ExitResults;
}
