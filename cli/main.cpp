// rotekar-calc: the balancing calculation from the command line.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "io/byte_source.h"
#include "io/exit_codes.h"
#include "io/output_sink.h"
#include "jsonl/jsonl_mode.h"
#include "options/command_line.h"
#include "sheet/sheet_mode.h"
#include "user_decimal_symbol.h"

namespace {

// --help and --version: the text on standard output, a failed write reported as any other.
int PrintText(const char* text) {
    std::fputs(text, stdout);
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "rotekar-calc: cannot write standard output: %s\n",
                     std::strerror(errno));
        return rotekar::cli::ExitIoError;
    }
    return rotekar::cli::ExitResults;
}

} // namespace

int main(int argc, char** argv) {
    using namespace rotekar::cli;

    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = ParseCommandLine(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        // One line that says what is wrong; the whole usage is one option away.
        std::fprintf(stderr, "rotekar-calc: %s\nTry 'rotekar-calc --help'.\n",
                     error->message.c_str());
        return ExitUsage;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help)
        return PrintText(UsageText);
    if (options.version)
        return PrintText("rotekar-calc " ROTEKAR_VERSION "\n");

    const rotekar::DecimalSymbol symbol =
        options.decimalSymbol.value_or(rotekar::UserDecimalSymbol());
    OutputSink out(STDOUT_FILENO);
    if (options.jsonl) {
        DescriptorSource in(STDIN_FILENO);
        return RunJsonlMode(in, out, symbol, options.request);
    }
    return RunSheetMode(options, symbol, out);
}
