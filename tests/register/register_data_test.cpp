// What goes into the register comes out as it went in: a machine with planes, sensors and
// speeds; a job with its runs, weights, readings as typed and their values, corrections,
// pieces, decisions and influence tables. What is wrong is refused with a message and
// writes nothing; a closed job takes no more readings; nothing is deleted.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "register/jobs.h"
#include "register/machines.h"
#include "register/results.h"
#include "register/typed_number.h"
#include "scratch_folder.h"

namespace rotekar::reg {
namespace {

using test::ErrorOf;
using test::Opened;
using test::ScratchFolder;
using test::Value;

MachineRecord Smoke() {
    MachineRecord m;
    m.name = "Дымосос ДН-17, агрегат 2";
    m.place = "Котельная № 3";
    m.customer = "ООО «Теплосеть»";
    m.rotorMassKg = 500;
    m.speedRpm = 1500;
    m.gradeMmPerS = 6.3;
    m.phaseSense = PhaseSense::Lag;
    m.rotation = Rotation::CounterClockwise;
    m.planes = {{1, 450.0, 8}, {2, 450.0, 12}, {3, std::nullopt, std::nullopt}};
    m.sensors = {"1 верт.", "1 гор.", "2 верт."};
    m.speedsRpm = {1480, 990};
    return m;
}

TEST(RegisterMachines, ComeBackAsTheyWentIn) {
    ScratchFolder folder;
    Register reg = Opened(folder.File("r.sqlite"));
    MachineRecord plain;
    plain.name = "Вентилятор";
    const std::int64_t smoke = Value(AddMachine(reg, Smoke()));
    const std::int64_t fan = Value(AddMachine(reg, plain));

    MachineRecord expected = Smoke();
    const MachineRecord read = Value(ReadMachine(reg, smoke));
    EXPECT_EQ(read.id, smoke);
    EXPECT_EQ(read.name, expected.name);
    EXPECT_EQ(read.place, expected.place);
    EXPECT_EQ(read.customer, expected.customer);
    EXPECT_EQ(read.rotorMassKg, expected.rotorMassKg);
    EXPECT_EQ(read.speedRpm, expected.speedRpm);
    EXPECT_EQ(read.gradeMmPerS, expected.gradeMmPerS);
    EXPECT_EQ(read.phaseSense, expected.phaseSense);
    EXPECT_EQ(read.rotation, expected.rotation);
    ASSERT_EQ(read.planes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.planes[i].number, expected.planes[i].number);
        EXPECT_EQ(read.planes[i].radiusMm, expected.planes[i].radiusMm);
        EXPECT_EQ(read.planes[i].positions, expected.planes[i].positions);
    }
    EXPECT_EQ(read.sensors, expected.sensors);
    EXPECT_EQ(read.speedsRpm, expected.speedsRpm);

    const MachineRecord bare = Value(ReadMachine(reg, fan));
    EXPECT_FALSE(bare.phaseSense.has_value());
    EXPECT_FALSE(bare.rotation.has_value());
    EXPECT_TRUE(bare.planes.empty());

    EXPECT_EQ(Value(FindMachine(reg, expected.name, expected.place)), smoke);
    EXPECT_EQ(Value(FindMachine(reg, expected.name, "Котельная № 4")), std::nullopt);
    const auto list = Value(ListMachines(reg));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Вентилятор");
    EXPECT_EQ(list[1].id, smoke);
    EXPECT_NE(ErrorOf(ReadMachine(reg, 99)).find("no machine 99"), std::string::npos);
}

struct BadMachine {
    const char* name;
    void (*spoil)(MachineRecord&);
    const char* said;
};

TEST(RegisterMachines, RefusesWhatCannotBeAMachineAndWritesNothing) {
    const std::vector<BadMachine> cases{
        {"no name", [](MachineRecord& m) { m.name.clear(); }, "needs a name"},
        {"no mass", [](MachineRecord& m) { m.rotorMassKg = 0; }, "mass must be above 0"},
        {"speed", [](MachineRecord& m) { m.speedRpm = -1; }, "speed must be above 0"},
        {"grade", [](MachineRecord& m) { m.gradeMmPerS = 1.0 / 0.0; }, "class G"},
        {"plane 9",
         [](MachineRecord& m) {
             m.planes.push_back({9, 100.0, 4});
         },
         "plane 9"},
        {"plane 0", [](MachineRecord& m) { m.planes[0].number = 0; }, "plane 0"},
        {"plane twice", [](MachineRecord& m) { m.planes[1].number = 1; }, "given twice"},
        {"radius", [](MachineRecord& m) { m.planes[0].radiusMm = 0; }, "radius of plane 1"},
        {"positions", [](MachineRecord& m) { m.planes[0].positions = 0; }, "1 position"},
        {"a speed", [](MachineRecord& m) { m.speedsRpm[1] = 0; }, "every speed"},
        {"name and place again", [](MachineRecord&) {}, "already"},
    };
    ScratchFolder folder;
    Register reg = Opened(folder.File("r.sqlite"));
    Value(AddMachine(reg, Smoke()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MachineRecord machine = Smoke();
        c.spoil(machine);
        EXPECT_NE(ErrorOf(AddMachine(reg, machine)).find(c.said), std::string::npos)
            << ErrorOf(AddMachine(reg, machine));
        EXPECT_EQ(Value(ListMachines(reg)).size(), 1u);
    }
}

struct NumberCase {
    const char* text;
    std::optional<double> value;
};

TEST(RegisterReadings, TakeTheValueOfATypedNumberWithAPointOrAComma) {
    const std::vector<NumberCase> cases{
        {"7,2", 7.2},  {"7.2", 7.2},  {" 13,5 ", 13.5},   {"296", 296},
        {"-5", -5},    {",5", 0.5},   {"", std::nullopt}, {"   ", std::nullopt},
        {"7,2,1", {}}, {"7.2.", {}},  {"1e3", {}},        {"abc", {}},
        {"5-", {}},    {"1 000", {}}, {"--1", {}},        {"٣", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedNumber(c.text), c.value) << '"' << c.text << '"';
}

struct TypedJob {
    Register reg;
    std::int64_t machine;
    std::int64_t job;
};

TypedJob OpenJob(const std::string& path) {
    TypedJob t{Opened(path), 0, 0};
    t.machine = Value(AddMachine(t.reg, Smoke()));
    t.job = Value(AddJob(t.reg, JobRecord{0, t.machine, "16.12.2026", "И. П. Сидоров",
                                          "датчики вертикально", JobState::Open}));
    Value(AddRun(t.reg, t.job, RunRecord{1, RunKind::Reference, {}}));
    Value(
        AddRun(t.reg, t.job,
               RunRecord{2,
                         RunKind::Trial,
                         {{1, 20.0, 0.0, std::nullopt, false}, {2, 15.0, std::nullopt, 3, true}}}));
    Value(AddRun(t.reg, t.job, RunRecord{3, RunKind::Check, {{1, 12.5, 45.0, 1, true}}}));
    return t;
}

TEST(RegisterJobs, KeepEveryReadingAsTypedWithItsRunsAndResults) {
    ScratchFolder folder;
    TypedJob t = OpenJob(folder.File("r.sqlite"));
    Value(WriteReading(t.reg, t.job, 1, 1, 1, "7,2", "238"));
    Value(WriteReading(t.reg, t.job, 1, 2, 1, "4.9", "114"));
    Value(WriteReading(t.reg, t.job, 1, 1, 2, "8", "x"));
    // Typed again: the new texts stand.
    Value(WriteReading(t.reg, t.job, 2, 1, 1, "6", "25"));
    Value(WriteReading(t.reg, t.job, 2, 1, 1, "6,3", "250"));
    Value(AddCorrections(t.reg, t.job,
                         {{1, 1, 12.5, MassUnit::Gram, 40.0},
                          {1, 2, 0.0, MassUnit::Gram, std::nullopt},
                          {2, 1, 30.0, MassUnit::PercentOfTrial, 300.0}}));
    Value(AddFitted(t.reg, t.job, {{1, 1, 10.0, 0.0, 0}, {1, 1, 2.5, 45.0, 1}}));
    Value(AddDecision(t.reg, t.job, {3, "within", "finished", "17.12.2026"}));
    Value(AddInfluenceTable(t.reg, t.job,
                            {MassUnit::Gram,
                             {20.0, 15.0},
                             {{1, 1, 0.5, 80.0}, {1, 2, 0.25, 65.5}, {2, 1, 0.1, 350.0}},
                             "16.12.2026"}));

    const JobContents c = Value(ReadJob(t.reg, t.job));
    EXPECT_EQ(c.job.machineId, t.machine);
    EXPECT_EQ(c.job.date, "16.12.2026");
    EXPECT_EQ(c.job.technician, "И. П. Сидоров");
    EXPECT_EQ(c.job.notes, "датчики вертикально");
    EXPECT_EQ(c.job.state, JobState::Open);
    ASSERT_EQ(c.runs.size(), 3u);
    EXPECT_EQ(c.runs[0].kind, RunKind::Reference);
    EXPECT_TRUE(c.runs[0].weights.empty());
    EXPECT_EQ(c.runs[1].kind, RunKind::Trial);
    ASSERT_EQ(c.runs[1].weights.size(), 2u);
    EXPECT_EQ(c.runs[1].weights[0].grams, 20.0);
    EXPECT_EQ(c.runs[1].weights[0].angleDegrees, 0.0);
    EXPECT_FALSE(c.runs[1].weights[0].leftOn);
    EXPECT_EQ(c.runs[1].weights[1].position, 3);
    EXPECT_FALSE(c.runs[1].weights[1].angleDegrees.has_value());
    EXPECT_TRUE(c.runs[1].weights[1].leftOn);
    EXPECT_EQ(c.runs[2].kind, RunKind::Check);

    // By run, speed, sensor.
    ASSERT_EQ(c.readings.size(), 4u);
    EXPECT_EQ(c.readings[0].amplitudeText, "7,2");
    EXPECT_EQ(c.readings[0].amplitude, 7.2);
    EXPECT_EQ(c.readings[0].phaseDegrees, 238.0);
    EXPECT_EQ(c.readings[1].sensor, 2);
    EXPECT_EQ(c.readings[1].amplitude, 4.9);
    EXPECT_EQ(c.readings[2].speed, 2);
    EXPECT_EQ(c.readings[2].phaseText, "x");
    EXPECT_FALSE(c.readings[2].phaseDegrees.has_value());
    EXPECT_EQ(c.readings[3].run, 2);
    EXPECT_EQ(c.readings[3].amplitudeText, "6,3");
    EXPECT_EQ(c.readings[3].phaseDegrees, 250.0);

    ASSERT_EQ(c.corrections.size(), 3u);
    EXPECT_FALSE(c.corrections[1].angleDegrees.has_value());
    EXPECT_EQ(c.corrections[2].unit, MassUnit::PercentOfTrial);
    ASSERT_EQ(c.fitted.size(), 2u);
    EXPECT_EQ(c.fitted[1].position, 1);
    ASSERT_EQ(c.decisions.size(), 1u);
    EXPECT_EQ(c.decisions[0].checkRun, 3);
    EXPECT_EQ(c.decisions[0].nextStep, "finished");
    ASSERT_EQ(c.tables.size(), 1u);
    EXPECT_EQ(c.tables[0].trialMass, (std::vector<double>{20.0, 15.0}));
    ASSERT_EQ(c.tables[0].entries.size(), 3u);
    EXPECT_EQ(c.tables[0].entries[1].phaseDegrees, 65.5);

    const auto jobs = Value(ListJobs(t.reg, t.machine));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(Value(ListMachines(t.reg))[0].jobs, 1);
}

struct RefusedWrite {
    const char* name;
    std::string (*write)(TypedJob&);
    const char* said;
};

TEST(RegisterJobs, RefuseWritesThatFitNoJobAndChangeNothing) {
    const std::vector<RefusedWrite> cases{
        {"no such run",
         [](TypedJob& t) { return ErrorOf(WriteReading(t.reg, t.job, 9, 1, 1, "1", "2")); },
         "has no run 9"},
        {"no such job",
         [](TypedJob& t) { return ErrorOf(WriteReading(t.reg, 77, 1, 1, 1, "1", "2")); },
         "no job 77"},
        {"sensor 0",
         [](TypedJob& t) { return ErrorOf(WriteReading(t.reg, t.job, 1, 0, 1, "1", "2")); },
         "counted from 1"},
        {"a run twice",
         [](TypedJob& t) {
             return ErrorOf(AddRun(t.reg, t.job, {2, RunKind::Trial, {}}));
         },
         "cannot add run 2"},
        {"a weight in plane 9",
         [](TypedJob& t) {
             return ErrorOf(AddRun(t.reg, t.job, {4, RunKind::Trial, {{9, 1.0, 0.0, {}, false}}}));
         },
         "plane 9"},
        {"a weight nowhere",
         [](TypedJob& t) {
             return ErrorOf(AddRun(t.reg, t.job, {4, RunKind::Trial, {{1, 1.0, {}, {}, false}}}));
         },
         "an angle or a position"},
        {"a job of no machine",
         [](TypedJob& t) {
             return ErrorOf(AddJob(t.reg, {0, 5, "", "", "", JobState::Open}));
         },
         "no machine 5"},
        {"a decision without its step",
         [](TypedJob& t) {
             return ErrorOf(AddDecision(t.reg, t.job, {1, "over", "", ""}));
         },
         "next step"},
        {"a table entry beyond its planes",
         [](TypedJob& t) {
             return ErrorOf(
                 AddInfluenceTable(t.reg, t.job, {MassUnit::Gram, {20.0}, {{1, 2, 1.0, 0.0}}, ""}));
         },
         "one of the table's planes"},
        {"the same correction twice",
         [](TypedJob& t) {
             return ErrorOf(AddCorrections(
                 t.reg, t.job,
                 {{1, 1, 1.0, MassUnit::Gram, 0.0}, {1, 1, 2.0, MassUnit::Gram, 0.0}}));
         },
         "cannot add the correction of plane 1"},
    };
    ScratchFolder folder;
    TypedJob t = OpenJob(folder.File("r.sqlite"));
    Value(WriteReading(t.reg, t.job, 1, 1, 1, "7,2", "238"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = c.write(t);
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
        const JobContents contents = Value(ReadJob(t.reg, t.job));
        EXPECT_EQ(contents.runs.size(), 3u);
        EXPECT_EQ(contents.readings.size(), 1u);
        EXPECT_TRUE(contents.corrections.empty());
        EXPECT_TRUE(contents.decisions.empty());
        EXPECT_TRUE(contents.tables.empty());
    }
}

TEST(RegisterJobs, AClosedJobTakesNoMoreReadingsAndStays) {
    ScratchFolder folder;
    TypedJob t = OpenJob(folder.File("r.sqlite"));
    Value(WriteReading(t.reg, t.job, 1, 1, 1, "7,2", "238"));
    Value(CloseJob(t.reg, t.job));
    EXPECT_NE(ErrorOf(WriteReading(t.reg, t.job, 1, 2, 1, "1", "2")).find("is closed"),
              std::string::npos);
    EXPECT_NE(ErrorOf(AddRun(t.reg, t.job, {4, RunKind::Check, {}})).find("is closed"),
              std::string::npos);
    const JobContents c = Value(ReadJob(t.reg, t.job));
    EXPECT_EQ(c.job.state, JobState::Closed);
    EXPECT_EQ(c.readings.size(), 1u);
    EXPECT_NE(ErrorOf(CloseJob(t.reg, 99)).find("no job 99"), std::string::npos);
}

TEST(RegisterJobs, NothingIsDeletedEvenBySqlFromOutside) {
    ScratchFolder folder;
    TypedJob t = OpenJob(folder.File("r.sqlite"));
    Value(WriteReading(t.reg, t.job, 1, 1, 1, "7,2", "238"));
    Value(AddDecision(t.reg, t.job, {std::nullopt, "", "trim", ""}));
    for (const char* table : {"machines", "jobs", "runs", "readings", "decisions"}) {
        char* message = nullptr;
        EXPECT_NE(sqlite3_exec(t.reg.Handle(), (std::string("DELETE FROM ") + table).c_str(),
                               nullptr, nullptr, &message),
                  SQLITE_OK)
            << table;
        EXPECT_NE(std::string(message ? message : "").find("never deleted"), std::string::npos);
        sqlite3_free(message);
    }
    EXPECT_EQ(Value(ReadJob(t.reg, t.job)).readings.size(), 1u);
}

} // namespace
} // namespace rotekar::reg
