// A machine's card changed in place (its fields, planes, sensors and speeds), refused when it
// would take another machine's name and place; its history, job by job, with the vibration
// before (the reference run) and after (the last check run); the newest influence table its
// jobs stored.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "register/jobs.h"
#include "register/machines.h"
#include "register/results.h"
#include "scratch_folder.h"

namespace rotekar::reg {
namespace {

using test::ErrorOf;
using test::Opened;
using test::ScratchFolder;
using test::Value;

// Every optional field is filled, so that a test can see it cleared. The default place is shared:
// Pump("Вентилятор") differs from Pump() in its name only, and counts as another machine.
MachineRecord Pump(const char* name = "Насос Д-320", const char* place = "Насосная № 1") {
    MachineRecord m;
    m.name = name;
    m.place = place;
    m.customer = "Водоканал";
    m.rotorMassKg = 120;
    m.speedRpm = 2950;
    m.gradeMmPerS = 6.3;
    m.phaseSense = PhaseSense::Lag;
    m.rotation = Rotation::Clockwise;
    m.planes = {{1, 150.0, 12}, {2, 150.0, 12}};
    m.sensors = {"1 верт.", "2 верт."};
    m.speedsRpm = {2950};
    return m;
}

TEST(RegisterMachineUpdate, ChangesEveryFieldAndPart) {
    ScratchFolder folder;
    Register reg = Opened(folder.File("r.sqlite"));
    MachineRecord changed = Pump();
    // The record sent to UpdateMachine needs the id that AddMachine gave, since the id, not the
    // name, says which machine to change. This is what lets the name itself be changed below.
    changed.id = Value(AddMachine(reg, Pump()));
    changed.name = "Насос Д-320 № 2";
    changed.customer = "";
    // An empty optional has to clear the stored value; it does not mean "leave as it is".
    changed.rotorMassKg = std::nullopt;
    changed.speedRpm = 1480;
    changed.gradeMmPerS = 2.5;
    changed.phaseSense = PhaseSense::Lead;
    changed.rotation = std::nullopt;
    // The lists are replaced whole, not merged: planes go from two to one, sensors from two to
    // three, and speeds from one to none.
    changed.planes = {{1, 200.0, 8}};
    changed.sensors = {"опора А", "опора Б", "опора В"};
    changed.speedsRpm = {};
    Value(UpdateMachine(reg, changed));

    const MachineRecord read = Value(ReadMachine(reg, changed.id));
    EXPECT_EQ(read.name, changed.name);
    EXPECT_EQ(read.place, changed.place);
    EXPECT_EQ(read.customer, "");
    EXPECT_EQ(read.rotorMassKg, std::nullopt);
    EXPECT_EQ(read.speedRpm, 1480);
    EXPECT_EQ(read.gradeMmPerS, 2.5);
    EXPECT_EQ(read.phaseSense, PhaseSense::Lead);
    EXPECT_EQ(read.rotation, std::nullopt);
    ASSERT_EQ(read.planes.size(), 1u);
    EXPECT_EQ(read.planes[0].radiusMm, 200.0);
    EXPECT_EQ(read.planes[0].positions, 8);
    EXPECT_EQ(read.sensors, changed.sensors);
    EXPECT_TRUE(read.speedsRpm.empty());
    // The old name and place must find nothing, which shows that the machine was renamed and no
    // copy of it stayed. Finding nothing is an ordinary answer here, not an error.
    EXPECT_EQ(Value(FindMachine(reg, "Насос Д-320", "Насосная № 1")), std::nullopt);
}

// The change is made to the pump's record just before it is sent. The second argument is the id of
// the other machine in the register.
struct RefusedUpdate {
    const char* name;
    void (*change)(MachineRecord& m, std::int64_t other);
    const char* said;
};

// The fan and the pump stand in the same place, so taking the fan's name is enough to clash. The
// radius is set on planes[1], and the message must call it plane 2, the plane's own number. An id
// of other + 100 lies well past the two machines added.
const std::vector<RefusedUpdate> RefusedUpdates{
    {"another machine's name and place",
     [](MachineRecord& m, std::int64_t) { m.name = "Вентилятор"; }, "already"},
    {"no name", [](MachineRecord& m, std::int64_t) { m.name.clear(); }, "needs a name"},
    {"a radius of 0", [](MachineRecord& m, std::int64_t) { m.planes[1].radiusMm = 0.0; },
     "radius of plane 2"},
    {"no such machine", [](MachineRecord& m, std::int64_t other) { m.id = other + 100; },
     "no machine"},
};

// Every row starts with a new register holding the fan and the pump, so one row's change can't
// affect the next.
TEST(RegisterMachineUpdate, RefusesAndChangesNothing) {
    for (const auto& c : RefusedUpdates) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        Register reg = Opened(folder.File("r.sqlite"));
        MachineRecord fan = Pump("Вентилятор", "Насосная № 1");
        const std::int64_t other = Value(AddMachine(reg, fan));
        MachineRecord pump = Pump();
        pump.id = Value(AddMachine(reg, pump));
        c.change(pump, other);
        const auto answer = UpdateMachine(reg, pump);
        EXPECT_NE(ErrorOf(answer).find(c.said), std::string::npos) << ErrorOf(answer);
        ASSERT_TRUE(std::holds_alternative<RegisterError>(answer));
        EXPECT_EQ(std::get<RegisterError>(answer).fault, RegisterFault::Refused);
        // The pump is looked up by its old name and place, so a rename that went through in spite
        // of the refusal would fail here: value() throws on an empty optional. The comparisons use
        // Pump() and its figures, because the local record has already been changed.
        const MachineRecord read =
            Value(ReadMachine(reg, Value(FindMachine(reg, "Насос Д-320", "Насосная № 1")).value()));
        EXPECT_EQ(read.planes.size(), 2u);
        EXPECT_EQ(read.planes[1].radiusMm, 150.0);
        EXPECT_EQ(read.sensors, Pump().sensors);
    }
}

// A job with a reference run and the check runs given, each reading "A" of its sensors.
std::int64_t JobWith(Register& reg, std::int64_t machine, const char* date,
                     const std::vector<std::vector<const char*>>& runs) {
    // The leading 0 stands where the id goes; the real id is the one AddJob returns.
    const std::int64_t job = Value(AddJob(reg, {0, machine, date, "", "", JobState::Open}));
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const int number = static_cast<int>(r + 1);
        // The first run given is the reference run and each later one a check run, numbered from
        // 1. An empty list makes a job without runs.
        Value(AddRun(reg, job, {number, r == 0 ? RunKind::Reference : RunKind::Check, {}}));
        for (std::size_t s = 0; s < runs[r].size(); ++s)
            Value(WriteReading(reg, job, number, static_cast<int>(s + 1), 1, runs[r][s], "10"));
    }
    return job;
}

// The name serves as the job's date too, so each visit can be matched to its row.
struct HistoryCase {
    const char* name;
    std::vector<std::vector<const char*>> runs;
    std::optional<double> before;
    std::optional<double> after;
};

// In the first row 9,5 is the larger of 7,2 and 9,5, and 1,1 the larger of 1,1 and 0,8. In the
// second the check runs give 3,0 and then 0,9, and the later one counts. In the last row "7,2x"
// leaves the figure before empty, while the one after is still 1.5.
const std::vector<HistoryCase> HistoryCases{
    {"the largest reading of each run", {{"7,2", "9,5"}, {"1,1", "0,8"}}, 9.5, 1.1},
    {"the last check run", {{"7,2"}, {"3,0"}, {"0,9"}}, 7.2, 0.9},
    {"no check run yet", {{"4,4", "2"}}, 4.4, std::nullopt},
    {"no run yet", {}, std::nullopt, std::nullopt},
    {"a reading typed as no number is not a figure", {{"7,2x"}, {"1.5"}}, std::nullopt, 1.5},
};

TEST(RegisterMachineHistory, ShowsEachJobBeforeAndAfter) {
    ScratchFolder folder;
    Register reg = Opened(folder.File("r.sqlite"));
    const std::int64_t pump = Value(AddMachine(reg, Pump()));
    const std::int64_t fan = Value(AddMachine(reg, Pump("Вентилятор")));
    // A reading of 99 on another machine is larger than any in the table, so it would stand out if
    // the history mixed machines.
    JobWith(reg, fan, "2026-01-01", {{"99"}});
    std::vector<std::int64_t> jobs;
    // The case names take the place of dates and are in no alphabetical order. The visits are
    // expected in the order the jobs were added, so sorting them by the date text would fail the
    // test.
    for (const auto& c : HistoryCases)
        jobs.push_back(JobWith(reg, pump, c.name, c.runs));
    // Only the first job is closed, so the state has to come from each job separately.
    Value(CloseJob(reg, jobs[0]));

    const auto visits = Value(MachineHistory(reg, pump));
    ASSERT_EQ(visits.size(), HistoryCases.size());
    for (std::size_t i = 0; i < visits.size(); ++i) {
        SCOPED_TRACE(HistoryCases[i].name);
        EXPECT_EQ(visits[i].job, jobs[i]);
        EXPECT_EQ(visits[i].date, HistoryCases[i].name);
        EXPECT_EQ(visits[i].state, i == 0 ? JobState::Closed : JobState::Open);
        EXPECT_EQ(visits[i].before, HistoryCases[i].before);
        EXPECT_EQ(visits[i].after, HistoryCases[i].after);
    }
    // An unknown machine gives an empty history, not an error.
    EXPECT_TRUE(Value(MachineHistory(reg, pump + 100)).empty());
}

// Mass and amplitude differ from call to call, so they tell whose table came back. The date inside
// is the same for every table and can't decide which is newest.
InfluenceTableRecord Table(double mass, double amplitude) {
    return {MassUnit::Gram,
            {mass, mass},
            {{1, 1, amplitude, 10.0}, {2, 2, amplitude, 20.0}},
            "2026-12-01"};
}

TEST(RegisterStoredTable, IsTheNewestOfTheMachinesJobs) {
    ScratchFolder folder;
    Register reg = Opened(folder.File("r.sqlite"));
    const std::int64_t pump = Value(AddMachine(reg, Pump()));
    const std::int64_t fan = Value(AddMachine(reg, Pump("Вентилятор")));
    // Before any job exists the answer is an empty optional, not an error.
    EXPECT_EQ(Value(LatestInfluenceTable(reg, pump)), std::nullopt);

    const std::int64_t first = JobWith(reg, pump, "2026-01-10", {});
    Value(AddInfluenceTable(reg, first, Table(20.0, 0.05)));
    const std::int64_t second = JobWith(reg, pump, "2026-06-10", {});
    Value(AddInfluenceTable(reg, second, Table(25.0, 0.04)));
    JobWith(reg, pump, "2026-09-10", {}); // a job that stored none
    // This job has the latest date and is added last, so its table would be the one returned if
    // the search did not keep to the pump's own jobs.
    const std::int64_t other = JobWith(reg, fan, "2026-12-10", {});
    Value(AddInfluenceTable(reg, other, Table(30.0, 0.5)));

    const auto stored = Value(LatestInfluenceTable(reg, pump));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->job, second);
    // This is the date of the job that stored the table, not the 2026-12-01 written in the table
    // itself.
    EXPECT_EQ(stored->jobDate, "2026-06-10");
    EXPECT_EQ(stored->table.unit, MassUnit::Gram);
    EXPECT_EQ(stored->table.trialMass, (std::vector<double>{25.0, 25.0}));
    ASSERT_EQ(stored->table.entries.size(), 2u);
    EXPECT_EQ(stored->table.entries[1].reading, 2);
    EXPECT_EQ(stored->table.entries[1].plane, 2);
    EXPECT_EQ(stored->table.entries[1].amplitude, 0.04);
    EXPECT_EQ(stored->table.entries[1].phaseDegrees, 20.0);
}

} // namespace
} // namespace rotekar::reg
