#include "run_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace rotekar::test {

namespace {

bool IsLocaleVariable(const std::string& entry) {
    return entry.starts_with("LANG=") || entry.starts_with("LANGUAGE=") || entry.starts_with("LC_");
}

std::string ReadFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace

std::string TemporaryFolder() {
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/rotekar-cli-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        return pattern;
    }();
    return folder;
}

std::string WriteTemporaryFile(const std::string& name, const std::string& content) {
    const std::string path = TemporaryFolder() + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

ProcessResult RunCalc(const std::vector<std::string>& args, const std::string& input,
                      const std::vector<std::string>& environment, Streams streams) {
    static int counter = 0;
    const std::string stem = "run" + std::to_string(++counter);
    const std::string inPath = WriteTemporaryFile(stem + ".in", input);
    const std::string outPath = TemporaryFolder() + "/" + stem + ".out";
    const std::string errPath = TemporaryFolder() + "/" + stem + ".err";

    const char* underTest = std::getenv("ROTEKAR_CALC_UNDER_TEST");
    std::vector<std::string> argStrings{underTest && *underTest ? underTest : ROTEKAR_CALC_PATH};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStrings)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStrings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!IsLocaleVariable(*entry))
            envStrings.emplace_back(*entry);
    }
    envStrings.insert(envStrings.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& entry : envStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (streams.in) {
    case StandardInput::Text:
        posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
        break;
    case StandardInput::Closed:
        posix_spawn_file_actions_addclose(&actions, 0);
        break;
    case StandardInput::Directory:
        posix_spawn_file_actions_addopen(&actions, 0, TemporaryFolder().c_str(), O_RDONLY, 0);
        break;
    }
    int pipeEnds[2] = {-1, -1};
    switch (streams.out) {
    case StandardOutput::File:
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        break;
    case StandardOutput::Closed:
        posix_spawn_file_actions_addclose(&actions, 1);
        break;
    case StandardOutput::DeviceFull:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        break;
    case StandardOutput::ClosedPipe:
        if (pipe(pipeEnds) != 0)
            throw std::runtime_error("cannot create a pipe");
        close(pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        break;
    }
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // An ignored signal stays ignored in the child, which is how a shell started with
    // SIGPIPE ignored runs it; the test process takes its own setting back at once.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    if (streams.out == StandardOutput::ClosedPipe)
        sigaction(SIGPIPE, &ignore, &previous);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    if (streams.out == StandardOutput::ClosedPipe) {
        sigaction(SIGPIPE, &previous, nullptr);
        close(pipeEnds[1]);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + argStrings[0]);

    int status = 0;
    waitpid(pid, &status, 0);
    ProcessResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

} // namespace rotekar::test
