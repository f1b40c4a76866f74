// Each example job file imported into the register and read back: the machine (added once,
// found again by name and place), the runs with their weights, the readings as the file
// typed them, and the figures rotekar-calc --jsonl answers for the same file (correction,
// pieces, decision, influence table). A file that does not read or does not calculate is
// refused with a message that names the member or the fault, and the register keeps
// nothing of it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "register/job_import.h"
#include "register/jobs.h"
#include "register/machines.h"
#include "scratch_folder.h"

namespace rotekar::reg {
namespace {

using test::Bytes;
using test::ErrorOf;
using test::Opened;
using test::ScratchFolder;
using test::Value;
using test::WriteBytes;

// The macro has to be defined outside this code as a string that names the folder of example
// files. Each use adds "/" and a file name to it.
const std::string Examples = ROTEKAR_EXAMPLES;

// Run and sensor pick the stored reading, both counted from 1. The two texts are compared
// character for character, so "7,2" has to come back with its comma and "396" must not be brought
// down to 36.
struct ExpectedReading {
    int run, sensor;
    const char* amplitude;
    const char* phase;
};

// CheckImported pairs these with the stored corrections by position, so a row lists its planes in
// the order in which the register returns them.
struct ExpectedPlane {
    int plane;
    double mass;
    double angle;
};

struct ExpectedEntry {
    int reading, plane;
    double amplitude, phase;
};

// The figures are rotekar-calc --jsonl's answers (with --advice for the three-plane files).
struct ImportCase {
    const char* file;
    const char* machine;
    const char* place;
    std::vector<std::string> sensors;
    std::vector<int> planes; // with their radius where the file gives it
    // One value for all planes of the machine, compared exactly. Without a value, each plane has
    // to be stored with no radius.
    std::optional<double> radius;
    std::vector<RunKind> runs;
    // Runs times sensors in these examples: 5 x 3 = 15 for job.json, 3 x 4 = 12 for
    // two-plane.jsonl.
    std::size_t readings;
    std::vector<ExpectedReading> someReadings;
    MassUnit unit;
    std::vector<ExpectedPlane> correction;
    std::size_t pieces;
    // Without a value, the checks of the first piece and of the check run's weights are skipped,
    // while the number of pieces is still compared. That is how trim.json can expect 6 pieces and
    // name none.
    std::optional<FittedRecord> firstPiece;
    // Without a value, the job must hold no decision at all, and the verdict below is not looked
    // at. Those rows leave it empty.
    std::optional<std::string> nextStep; // with a check run
    std::string verdict;
    std::vector<double> trialMass;
    // Sensors times planes in these examples: 3 x 3 = 9, 1 x 1 = 1 and 4 x 2 = 8.
    std::size_t entries;
    ExpectedEntry firstEntry;
};

// The one-plane row can be followed by hand. From 4 at 30 degrees to 6 at 80 degrees the vector
// changes by about 4.5985; divided by the trial mass of 20 this gives the influence 0.22992, and 4
// / 0.22992 gives the correction mass 17.397. The trim.json row has a reference run only, yet
// expects the same first table entry as job.json.
const std::vector<ImportCase> Cases{
    {"job.json",
     "Дымосос ДН-17, агрегат 2",
     "Котельная № 3",
     {"1", "2", "3"},
     {1, 2, 3},
     450.0,
     {RunKind::Reference, RunKind::Trial, RunKind::Trial, RunKind::Trial, RunKind::Check},
     15,
     {{1, 1, "7,2", "238"}, {4, 3, "9,5", "43"}, {3, 3, "6,3", "396"}, {5, 2, "0,9", "200"}},
     MassUnit::Gram,
     {{1, 9.293071804966416, 53.39069912219503},
      {2, 25.3155073135926, 183.82029824942992},
      {3, 26.48499379953742, 23.239318319986637}},
     6,
     FittedRecord{1, 1, 8.0, 45.0, 1},
     "finished",
     "within",
     {20.0, 20.0, 20.0},
     9,
     {1, 1, 0.5369046732635504, 80.22878557532577}},
    {"trim.json",
     "Дымосос ДН-17, агрегат 2",
     "Котельная № 3",
     {"1", "2", "3"},
     {1, 2, 3},
     std::nullopt,
     {RunKind::Reference},
     3,
     {{1, 1, "3,1", "75"}, {1, 3, "1,9", "200"}},
     MassUnit::Gram,
     {{1, 10.349966131762232, 202.4981942304135},
      {2, 11.065572114767695, 234.00197229914568},
      {3, 13.309826485779306, 73.16131349960375}},
     6,
     std::nullopt,
     std::nullopt,
     "",
     {20.0, 20.0, 20.0},
     9,
     {1, 1, 0.5369046732635504, 80.22878557532577}},
    {"one-plane.jsonl",
     "one-plane",
     "",
     {"опора"},
     {1},
     std::nullopt,
     {RunKind::Reference, RunKind::Trial},
     2,
     {{1, 1, "4", "30"}, {2, 1, "6", "80"}},
     MassUnit::Gram,
     {{1, 17.39698036647495, 271.78543987896546}},
     0,
     std::nullopt,
     std::nullopt,
     "",
     {20.0},
     1,
     {1, 1, 0.22992495914453323, 121.78543987896549}},
    {"two-plane.jsonl",
     "two-plane",
     "",
     {"1 верт.", "1 гор.", "2 верт.", "2 гор."},
     {1, 2},
     std::nullopt,
     {RunKind::Reference, RunKind::Trial, RunKind::Trial},
     12,
     {{1, 1, "4.1", "212"}, {2, 2, "4.4", "331"}, {3, 4, "7.9", "199"}},
     MassUnit::Gram,
     {{1, 25.780766055513556, 256.57467868490903}, {2, 17.658243381298277, 351.5721899506937}},
     0,
     std::nullopt,
     std::nullopt,
     "",
     {20.0, 15.0},
     8,
     {1, 1, 0.19869174912837193, 289.4354183209362}},
};

// An absolute tolerance, used for masses, angles and influence amplitudes alike. Angles are
// compared as plain numbers with no wrap at 360, so an expected angle has to be written in the
// same turn as the stored one.
constexpr double Close = 1e-9;

// Everything is read back through the two ids in the import's answer, so the checks see what the
// register holds. The function returns void because the ASSERT macros need that; a failed ASSERT
// leaves this function only, and the caller goes on.
void CheckImported(Register& reg, const ImportCase& c, const ImportedJob& imported) {
    const MachineRecord machine = Value(ReadMachine(reg, imported.machine));
    EXPECT_EQ(machine.name, c.machine);
    EXPECT_EQ(machine.place, c.place);
    EXPECT_EQ(machine.sensors, c.sensors);
    ASSERT_EQ(machine.planes.size(), c.planes.size());

    const JobContents job = Value(ReadJob(reg, imported.job));
    EXPECT_EQ(job.job.machineId, imported.machine);
    // The loop below indexes the stored runs by the expected count, so a different size has to
    // stop here.
    ASSERT_EQ(job.runs.size(), c.runs.size());
    for (std::size_t r = 0; r < c.runs.size(); ++r)
        EXPECT_EQ(job.runs[r].kind, c.runs[r]) << "run " << r + 1;
    EXPECT_EQ(job.readings.size(), c.readings);
    for (const auto& expected : c.someReadings) {
        // Readings are looked up by run and sensor, whatever order they are stored in. Without
        // this flag a reading that was never stored would pass, since the comparisons inside the
        // loop would not run.
        bool found = false;
        for (const auto& reading : job.readings)
            if (reading.run == expected.run && reading.sensor == expected.sensor) {
                found = true;
                EXPECT_EQ(reading.amplitudeText, expected.amplitude);
                EXPECT_EQ(reading.phaseText, expected.phase);
                // Besides the typed text a number must have been read from it, also where the text
                // has a decimal comma, as in "7,2".
                EXPECT_TRUE(reading.amplitude.has_value());
            }
        EXPECT_TRUE(found) << "run " << expected.run << " sensor " << expected.sensor;
    }

    // The list may also hold corrections of other steps, so only those of step 1 are counted. The
    // loop after this reads from the front of the list, which means the records of step 1 have to
    // come first, in the order of the expected planes.
    std::size_t firstStep = 0;
    for (const auto& correction : job.corrections)
        if (correction.step == 1)
            ++firstStep;
    ASSERT_EQ(firstStep, c.correction.size());
    for (std::size_t k = 0; k < c.correction.size(); ++k) {
        const CorrectionRecord& stored = job.corrections[k];
        EXPECT_EQ(stored.plane, c.correction[k].plane);
        EXPECT_EQ(stored.unit, c.unit);
        EXPECT_NEAR(stored.mass, c.correction[k].mass, Close);
        // Guards the dereference on the next line, because a correction may be stored without an
        // angle.
        ASSERT_TRUE(stored.angleDegrees.has_value());
        EXPECT_NEAR(*stored.angleDegrees, c.correction[k].angle, Close);
    }
    EXPECT_EQ(job.fitted.size(), c.pieces);
    if (c.firstPiece) {
        ASSERT_FALSE(job.fitted.empty());
        EXPECT_EQ(job.fitted[0].plane, c.firstPiece->plane);
        EXPECT_NEAR(job.fitted[0].mass, c.firstPiece->mass, Close);
        EXPECT_NEAR(job.fitted[0].angleDegrees, c.firstPiece->angleDegrees, Close);
        EXPECT_EQ(job.fitted[0].position, c.firstPiece->position);
        // The check run carries the pieces, left on.
        ASSERT_EQ(job.runs.back().weights.size(), c.pieces);
        EXPECT_TRUE(job.runs.back().weights[0].leftOn);
    }

    // The decision names its check run by number, counted from 1. In job.json the check run is the
    // last of five, so the number equals the count of runs, 5.
    if (c.nextStep) {
        ASSERT_EQ(job.decisions.size(), 1u);
        EXPECT_EQ(job.decisions[0].nextStep, *c.nextStep);
        EXPECT_EQ(job.decisions[0].verdict, c.verdict);
        EXPECT_EQ(job.decisions[0].checkRun, static_cast<int>(c.runs.size()));
    } else {
        EXPECT_TRUE(job.decisions.empty());
    }

    // One table is expected for each example, with or without trial runs of its own.
    ASSERT_EQ(job.tables.size(), 1u);
    const InfluenceTableRecord& table = job.tables[0];
    EXPECT_EQ(table.unit, MassUnit::Gram);
    // Compared without a tolerance: the trial masses are given figures such as 20.0, not results
    // of a calculation.
    EXPECT_EQ(table.trialMass, c.trialMass);
    ASSERT_EQ(table.entries.size(), c.entries);
    EXPECT_EQ(table.entries[0].reading, c.firstEntry.reading);
    EXPECT_EQ(table.entries[0].plane, c.firstEntry.plane);
    EXPECT_NEAR(table.entries[0].amplitude, c.firstEntry.amplitude, Close);
    EXPECT_NEAR(table.entries[0].phaseDegrees, c.firstEntry.phase, 1e-7);
}

TEST(JobImport, EachExampleComesBackWithItsReadingsAndFigures) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.file);
        // Each case gets a register of its own. In a shared one trim.json would find the machine
        // that job.json had added, and machineAdded would be false. The folder is declared before
        // the register, so the register object is destroyed first.
        ScratchFolder folder;
        Register reg = Opened(folder.File("register.sqlite"));
        const ImportedJob imported = Value(ImportJobFile(reg, Examples + "/" + c.file));
        EXPECT_TRUE(imported.machineAdded);
        CheckImported(reg, c, imported);
        const MachineRecord machine = Value(ReadMachine(reg, imported.machine));
        for (const auto& plane : machine.planes)
            EXPECT_EQ(plane.radiusMm, c.radius);
    }
}

// The two files give the same machine name and place, but only job.json gives a radius. The second
// import therefore has to reuse the machine and leave its 450 mm alone, where a fresh register
// would store no radius.
TEST(JobImport, ALaterJobOfTheSameMachineJoinsIt) {
    ScratchFolder folder;
    Register reg = Opened(folder.File("register.sqlite"));
    const ImportedJob first = Value(ImportJobFile(reg, Examples + "/job.json"));
    const ImportedJob trim = Value(ImportJobFile(reg, Examples + "/trim.json"));
    EXPECT_FALSE(trim.machineAdded);
    EXPECT_EQ(trim.machine, first.machine);
    const auto jobs = Value(ListJobs(reg, first.machine));
    ASSERT_EQ(jobs.size(), 2u);
    // Dates come back as the text of the file, day first, not turned into another form.
    EXPECT_EQ(jobs[0].date, "16.12.2026");
    EXPECT_EQ(jobs[1].date, "20.01.2027");
    EXPECT_EQ(jobs[1].technician, "И. П. Сидоров");
    EXPECT_EQ(Value(ListMachines(reg)).size(), 1u);
    // The machine keeps what the first file said of it.
    EXPECT_EQ(Value(ReadMachine(reg, first.machine)).planes[0].radiusMm, 450.0);
}

// The text is a plain function pointer, which the lambdas of the table convert to because they
// capture nothing. A row that leaves out the fault gets JobFileInvalid; only the row without a
// file names another.
struct BadFile {
    const char* name;
    // The text of the file, made from job.json; none: no file at all.
    std::optional<std::string> (*text)(const std::string& job);
    // A part of the message that must occur somewhere in it, not the whole wording.
    const char* said;
    RegisterFault fault = RegisterFault::JobFileInvalid; // what a front end words
};

// Changes the first match only, in its own copy, so the next row starts from the unchanged job. If
// the fragment is not there, the expectation fails and replace throws std::out_of_range for npos;
// a row can't go on with an unaltered file after job.json has changed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

const std::vector<BadFile> BadFiles{
    {"no file", [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
     "cannot read", RegisterFault::JobFileUnreadable},
    {"an empty file", [](const std::string&) -> std::optional<std::string> { return "\n"; },
     "empty"},
    {"not JSON", [](const std::string&) -> std::optional<std::string> { return "{\"fields\": "; },
     "bad.json: "},
    {"a reading missing",
     [](const std::string& job) -> std::optional<std::string> {
         // The comma and space after the member go with it, so the rest stays valid JSON and the
         // refusal is about the member.
         return Replaced(job, "\"EditV10\": \"7,2\", ", "");
     },
     "EditV10"},
    {"a rotor without its speed",
     [](const std::string& job) -> std::optional<std::string> {
         return Replaced(job, "\"speed_rpm\": 1500, ", "");
     },
     "speed_rpm"},
    {"a reading that is no number",
     [](const std::string& job) -> std::optional<std::string> {
         // The file is still valid JSON with every member present. The fault shows only when the
         // correction is calculated, which is why the message expected here names no member.
         return Replaced(job, "\"EditV10\": \"7,2\"", "\"EditV10\": \"7,2x\"");
     },
     "no correction"},
    // Refused only after the machine, the job and its runs are written: all of it goes.
    {"a check-run reading that is no number",
     [](const std::string& job) -> std::optional<std::string> {
         // The extra comma is inside the quotes, so it spoils the number and not the JSON.
         return Replaced(job, "\"Vo2\": \"0,9\"", "\"Vo2\": \"0,9,\"");
     },
     "check_run: "},
    {"a job of nine planes",
     [](const std::string&) -> std::optional<std::string> {
         return R"({"planes": 9, "sensors": ["a"], "runs": []})";
     },
     "planes"},
};

// All rows share one register, which already holds a good job. Anything a refused file left
// behind, or damaged in that job, shows in the counts after its row.
TEST(JobImport, ABadFileIsRefusedByNameAndLeavesTheRegisterAsItWas) {
    const std::string job = Bytes(Examples + "/job.json");
    ScratchFolder folder;
    Register reg = Opened(folder.File("register.sqlite"));
    const ImportedJob kept = Value(ImportJobFile(reg, Examples + "/two-plane.jsonl"));
    for (const auto& c : BadFiles) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("bad.json");
        // Clears the file of the row before, so that a row without text really has no file
        // wherever it stands in the table. The result is ignored, as there may be nothing to
        // remove.
        std::remove(path.c_str());
        if (const auto text = c.text(job))
            WriteBytes(path, *text);
        const auto imported = ImportJobFile(reg, path);
        const std::string message = ErrorOf(imported);
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
        const auto* error = std::get_if<RegisterError>(&imported);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->fault, c.fault);
        const auto machines = Value(ListMachines(reg));
        ASSERT_EQ(machines.size(), 1u);
        EXPECT_EQ(machines[0].jobs, 1);
        EXPECT_EQ(Value(ReadJob(reg, kept.job)).readings.size(), 12u);
    }
    // Nothing half-written is left behind either: the next job is number 2.
    EXPECT_EQ(Value(ImportJobFile(reg, Examples + "/job.json")).job, kept.job + 1);
}

} // namespace
} // namespace rotekar::reg
