// The register shared by processes: a writer killed with SIGKILL while it types readings has
// lost none it was told were written, and two processes writing at once to one register
// lose neither's writes. The writers are forked children of the test, which kills or waits
// for each of them before it ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <utility>

#include "register/jobs.h"
#include "register/machines.h"
#include "scratch_folder.h"

namespace rotekar::reg {
namespace {

using test::Opened;
using test::ScratchFolder;
using test::Value;

constexpr int Runs = 4;

// A register with one machine and one job of `Runs` runs.
std::int64_t PrepareJob(const std::string& path) {
    Register reg = Opened(path);
    MachineRecord machine;
    machine.name = "Насос";
    const std::int64_t m = Value(AddMachine(reg, machine));
    const std::int64_t job = Value(AddJob(reg, JobRecord{0, m, "", "", "", JobState::Open}));
    for (int run = 1; run <= Runs; ++run)
        Value(AddRun(reg, job,
                     RunRecord{run, run == 1 ? RunKind::Reference : RunKind::Trial,
                               run == 1
                                   ? std::vector<WeightRecord>{}
                                   : std::vector<WeightRecord>{{run - 1, 20.0, 0.0, {}, false}}}));
    return job;
}

std::string AmplitudeText(int i) {
    return std::to_string(i) + ",5";
}

// Reading i of the killed writer: run 1-4 in turn, a new sensor every four.
std::pair<int, int> RunAndSensor(int i) {
    return {i % Runs + 1, i / Runs + 1};
}

// The child's life: writes reading after reading and reports each one written on `report`.
[[noreturn]] void WriteUntilKilled(const std::string& path, std::int64_t job, int report) {
    auto opened = OpenRegister(path);
    if (!std::holds_alternative<Register>(opened))
        _exit(2);
    Register& reg = std::get<Register>(opened);
    for (int i = 0; i < 1000000; ++i) {
        const auto [run, sensor] = RunAndSensor(i);
        if (!std::holds_alternative<Done>(
                WriteReading(reg, job, run, sensor, 1, AmplitudeText(i), "90")))
            _exit(3);
        if (::write(report, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            _exit(4);
    }
    _exit(0);
}

TEST(RegisterProcesses, AWriterKilledMidJobLosesNoReadingItReported) {
    ScratchFolder folder;
    const std::string path = folder.File("register.sqlite");
    const std::int64_t job = PrepareJob(path);

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        WriteUntilKilled(path, job, pipe[1]);
    }
    ::close(pipe[1]);
    // Killed while it writes: after some hundred readings, in the middle of the next.
    int last = -1;
    int i = 0;
    while (last < 250 && ::read(pipe[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i))
        last = i;
    ::kill(child, SIGKILL);
    // What it reported before the signal reached it.
    while (::read(pipe[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i))
        last = i;
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself with status " << status;
    ASSERT_GE(last, 250);

    Register reg = Opened(path);
    const JobContents contents = Value(ReadJob(reg, job));
    std::set<std::pair<int, int>> found;
    for (const auto& reading : contents.readings) {
        const int index = (reading.sensor - 1) * Runs + (reading.run - 1);
        EXPECT_EQ(reading.amplitudeText, AmplitudeText(index));
        found.insert({reading.run, reading.sensor});
    }
    for (int reported = 0; reported <= last; ++reported)
        EXPECT_TRUE(found.contains(RunAndSensor(reported))) << "reading " << reported << " lost";
    // At most the one it was writing when killed beyond those reported.
    EXPECT_LE(contents.readings.size(), static_cast<std::size_t>(last) + 2);
}

constexpr int EachWrites = 150;

// Child `writer` (0 or 1) waits for the start, then writes its readings into its own run
// and a job of its own, and ends with 0 when every write was done.
[[noreturn]] void WriteAlongside(const std::string& path, std::int64_t job, int writer, int start) {
    char go = 0;
    if (::read(start, &go, 1) < 0)
        _exit(5);
    auto opened = OpenRegister(path);
    if (!std::holds_alternative<Register>(opened))
        _exit(2);
    Register& reg = std::get<Register>(opened);
    for (int i = 0; i < EachWrites; ++i) {
        if (!std::holds_alternative<Done>(WriteReading(reg, job, writer + 1, i + 1, 1,
                                                       AmplitudeText(i), std::to_string(writer))))
            _exit(3);
        if (i % 50 == 0 && !std::holds_alternative<std::int64_t>(
                               AddJob(reg, JobRecord{0, 1, "", std::to_string(writer), "", {}})))
            _exit(4);
    }
    _exit(0);
}

TEST(RegisterProcesses, TwoWritersAtOnceLoseNeithersWrites) {
    ScratchFolder folder;
    const std::string path = folder.File("register.sqlite");
    const std::int64_t job = PrepareJob(path);

    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            ::close(start[1]);
            WriteAlongside(path, job, w, start[0]);
        }
    }
    ::close(start[0]);
    ::close(start[1]); // both start now
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a writer failed with status " << status;
    }

    Register reg = Opened(path);
    const JobContents contents = Value(ReadJob(reg, job));
    std::set<std::pair<int, int>> found;
    for (const auto& reading : contents.readings) {
        EXPECT_EQ(reading.phaseText, std::to_string(reading.run - 1));
        EXPECT_EQ(reading.amplitudeText, AmplitudeText(reading.sensor - 1));
        found.insert({reading.run, reading.sensor});
    }
    EXPECT_EQ(found.size(), 2u * EachWrites);
    // The job of PrepareJob and three of each writer.
    EXPECT_EQ(Value(ListJobs(reg, 1)).size(), 7u);
}

// Two windows started at once on a machine without a register: both make it, once.
TEST(RegisterProcesses, TwoProcessesMakingOneNewRegisterAtOnceBothOpenIt) {
    ScratchFolder folder;
    const std::string path = folder.File("register.sqlite");
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t openers[2];
    for (int w = 0; w < 2; ++w) {
        openers[w] = ::fork();
        ASSERT_GE(openers[w], 0);
        if (openers[w] == 0) {
            ::close(start[1]);
            char go = 0;
            if (::read(start[0], &go, 1) < 0)
                _exit(5);
            auto opened = OpenRegister(path);
            if (!std::holds_alternative<Register>(opened))
                _exit(2);
            MachineRecord machine;
            machine.name = "Машина " + std::to_string(w);
            _exit(std::holds_alternative<std::int64_t>(
                      AddMachine(std::get<Register>(opened), machine))
                      ? 0
                      : 3);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t opener : openers) {
        int status = 0;
        ASSERT_EQ(::waitpid(opener, &status, 0), opener);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "an opener failed with status " << status;
    }
    Register reg = Opened(path);
    EXPECT_EQ(Value(SchemaVersion(reg)), 1);
    EXPECT_EQ(Value(ListMachines(reg)).size(), 2u);
}

} // namespace
} // namespace rotekar::reg
