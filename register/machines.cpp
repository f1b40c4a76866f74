/*
 * Keeps machines in SQLite: one row in machines, with the planes, sensors and speeds as child rows
 * keyed by machine_id. Adding and updating take the same path: check the record, look for a clash
 * of name and place, bind the same eight columns, then write the parts with one shared helper and
 * commit last. Reading takes the record apart the other way, and its text keys for phase sense and
 * rotation must match the ones written. Parts that are plain lists get their number from their
 * position, so their order is data.
 */
#include "register/machines.h"

#include <cmath>
#include <set>

#include "register/sqlite_calls.h"
#include "register/statement_loops.h"

namespace rotekar::reg {

namespace {

// An absent figure passes, since these are optional; one that is given must be finite and above 0,
// so NaN and infinity fail like 0 and -1.
bool Positive(const std::optional<double>& value) {
    return !value || (std::isfinite(*value) && *value > 0.0);
}

// The text for the phase_sense column. ReadMachine compares with the same "lag", so the two must
// change together; none stays none, which ReadMachine expects as NULL.
std::optional<std::string> SenseKey(const std::optional<PhaseSense>& sense) {
    if (!sense)
        return std::nullopt;
    return *sense == PhaseSense::Lag ? "lag" : "lead";
}
// The same for the rotation column: ReadMachine looks for "cw" and takes NULL as no rotation
// given.
std::optional<std::string> RotationKey(const std::optional<Rotation>& rotation) {
    if (!rotation)
        return std::nullopt;
    return *rotation == Rotation::Clockwise ? "cw" : "ccw";
}

} // namespace

// Stops at the first problem, in the order below. Place, customer, sensors and the id are not
// looked at, so an empty place is accepted. AddMachine and UpdateMachine call it before they touch
// the database.
std::optional<std::string> MachineProblem(const MachineRecord& machine) {
    if (machine.name.empty())
        return "a machine needs a name";
    if (!Positive(machine.rotorMassKg))
        return "the rotor's mass must be above 0 kg";
    if (!Positive(machine.speedRpm))
        return "the speed must be above 0 rpm";
    if (!Positive(machine.gradeMmPerS))
        return "the class G must be above 0 mm/s";
    // The limit comes from MostPlanes while the 8 in the text is written out, so the two have to
    // change together.
    if (machine.planes.size() > MostPlanes)
        return "a machine has at most 8 planes";
    std::set<int> numbers;
    for (const auto& plane : machine.planes) {
        if (plane.number < 1 || plane.number > MostPlanes)
            return "plane " + std::to_string(plane.number) + " is not one of 1-8";
        // insert answers false in `second` when the number is in the set already: planes 1, 3, 1
        // are refused at the third.
        if (!numbers.insert(plane.number).second)
            return "plane " + std::to_string(plane.number) + " is given twice";
        if (!Positive(plane.radiusMm))
            return "the radius of plane " + std::to_string(plane.number) + " must be above 0 mm";
        // Positions may be left out; a given 0 or less is refused.
        if (plane.positions && *plane.positions < 1)
            return "plane " + std::to_string(plane.number) + " needs at least 1 position";
    }
    // Each double turns into a filled optional for Positive, so a speed in this list can't count
    // as absent. Order and repeats are not checked.
    for (const double speed : machine.speedsRpm)
        if (!Positive(speed))
            return "every speed must be above 0 rpm";
    return std::nullopt;
}

namespace {

// The refusal of a second machine of the same name and place, or none.
std::optional<RegisterError> NameTaken(Register& reg, const MachineRecord& machine) {
    const auto found = FindMachine(reg, machine.name, machine.place);
    if (const auto* error = std::get_if<RegisterError>(&found))
        return *error;
    const auto& id = std::get<std::optional<std::int64_t>>(found);
    // Finding the machine itself is no clash, so an update that keeps its name and place passes. A
    // record with id 0 clashes with any machine found, which AddMachine relies on.
    if (id && *id != machine.id)
        return RegisterError{"the register has a machine \"" + machine.name + "\" at \"" +
                                 machine.place + "\" already",
                             RegisterFault::Refused};
    return std::nullopt;
}

// Parameters 1 to 8 stand in the column order of both the INSERT and the UPDATE; the UPDATE binds
// its ?9 itself. A new column has to be added to both statements and here, or values land in the
// wrong column.
void BindMachine(Statement& statement, const MachineRecord& machine) {
    statement.Bind(1, machine.name);
    statement.Bind(2, machine.place);
    statement.Bind(3, machine.customer);
    statement.Bind(4, machine.rotorMassKg);
    statement.Bind(5, machine.speedRpm);
    statement.Bind(6, machine.gradeMmPerS);
    statement.Bind(7, SenseKey(machine.phaseSense));
    statement.Bind(8, RotationKey(machine.rotation));
}

// The machine's planes, sensors and speeds, into tables that hold none of the machine's.
std::optional<RegisterError> WriteParts(sqlite3* db, std::int64_t id,
                                        const MachineRecord& machine) {
    // Planes carry their own number, so the index handed to the lambda goes unused here.
    if (auto error = RunForEach(
            db,
            "INSERT INTO planes (machine_id, number, radius_mm, positions) VALUES (?1, ?2, ?3, ?4)",
            machine.planes,
            [id](Statement& s, const PlaneRecord& p, std::size_t) {
                s.Bind(1, id);
                s.Bind(2, p.number);
                s.Bind(3, p.radiusMm);
                s.Bind(4, p.positions);
            },
            "cannot add the machine's plane"))
        return error;
    if (auto error = RunForEach(
            db, "INSERT INTO sensors (machine_id, number, name) VALUES (?1, ?2, ?3)",
            machine.sensors,
            [id](Statement& s, const std::string& name, std::size_t i) {
                s.Bind(1, id);
                // A sensor's number is its place in the list counted from 1: "A", "B" are stored
                // as 1 and 2. Reordering the list therefore changes which sensor a number means.
                s.Bind(2, static_cast<int>(i + 1));
                s.Bind(3, name);
            },
            "cannot add the machine's sensor"))
        return error;
    // Speeds are numbered by position like the sensors. The result of this last loop is the result
    // of the whole: none once every part is written.
    return RunForEach(
        db, "INSERT INTO speeds (machine_id, number, rpm) VALUES (?1, ?2, ?3)", machine.speedsRpm,
        [id](Statement& s, double rpm, std::size_t i) {
            s.Bind(1, id);
            s.Bind(2, static_cast<int>(i + 1));
            s.Bind(3, rpm);
        },
        "cannot add the machine's speed");
}

} // namespace

Outcome<std::int64_t> AddMachine(Register& reg, const MachineRecord& machine) {
    if (auto problem = MachineProblem(machine))
        return RegisterError{*problem, RegisterFault::Refused};
    sqlite3* db = reg.Handle();
    MachineRecord fresh = machine;
    // A leftover id from the caller must not count: with id 7 set and machine 7 having this name
    // and place, NameTaken would take it for the same machine and let the double through. Row ids
    // given out by SQLite start at 1, so 0 matches none.
    fresh.id = 0;
    if (auto taken = NameTaken(reg, fresh))
        return *taken;

    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    Statement insert;
    if (auto error = insert.Prepare(
            db, "INSERT INTO machines (name, place, customer, rotor_mass_kg, speed_rpm, "
                "grade_mm_s, phase_sense, rotation) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"))
        return *error;
    BindMachine(insert, machine);
    if (insert.Step() != SQLITE_DONE)
        return SqliteError(db, "cannot add the machine");
    // Read before WriteParts, whose own inserts on this connection can move the last row id away
    // from the machine's.
    const std::int64_t id = sqlite3_last_insert_rowid(db);
    if (auto error = WriteParts(db, id, machine))
        return *error;
    // The id is handed out only after the commit, so a caller never holds one for a machine that
    // was not stored.
    if (auto error = transaction.Commit())
        return *error;
    return id;
}

Outcome<Done> UpdateMachine(Register& reg, const MachineRecord& machine) {
    if (auto problem = MachineProblem(machine))
        return RegisterError{*problem, RegisterFault::Refused};
    sqlite3* db = reg.Handle();
    // Opened before the checks, so that the existence check, the name check and the writes belong
    // to one transaction.
    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    Statement exists;
    if (auto error = exists.Prepare(db, "SELECT 1 FROM machines WHERE id = ?1"))
        return *error;
    exists.Bind(1, machine.id);
    // A row means the machine is there, DONE means it is not, anything else is an SQLite error.
    // This comes before the name check, so an unknown id is reported as such and not as a clash of
    // names.
    if (const int step = exists.Step(); step == SQLITE_DONE)
        return RegisterError{"the register has no machine " + std::to_string(machine.id),
                             RegisterFault::Refused};
    else if (step != SQLITE_ROW)
        return SqliteError(db, "cannot read the machine");
    if (auto taken = NameTaken(reg, machine))
        return *taken;
    Statement update;
    if (auto error = update.Prepare(
            db, "UPDATE machines SET name = ?1, place = ?2, customer = ?3, rotor_mass_kg = ?4, "
                "speed_rpm = ?5, grade_mm_s = ?6, phase_sense = ?7, rotation = ?8 "
                "WHERE id = ?9"))
        return *error;
    BindMachine(update, machine);
    update.Bind(9, machine.id);
    if (update.Step() != SQLITE_DONE)
        return SqliteError(db, "cannot change the machine");
    // SQLite counts the rows the WHERE matched, even when the new values equal the old, so saving
    // a machine unchanged still gives 1.
    if (sqlite3_changes(db) != 1)
        return RegisterError{"the register has no machine " + std::to_string(machine.id),
                             RegisterFault::Refused};
    // The parts are the machine's description, not its record of work: they are written
    // afresh; the readings name sensors and speeds by number and keep theirs.
    for (const char* table : {"planes", "sensors", "speeds"}) {
        // A table name can't be a bound parameter, so it is joined into the text; it is one of the
        // three literals above. Deleting where the machine has no such parts also ends in DONE.
        Statement clear;
        if (auto error =
                clear.Prepare(db, std::string("DELETE FROM ") + table + " WHERE machine_id = ?1"))
            return *error;
        clear.Bind(1, machine.id);
        if (clear.Step() != SQLITE_DONE)
            return SqliteError(db, "cannot change the machine's parts");
    }
    // Must follow the deletes: WriteParts only inserts, and the old parts would otherwise stay
    // beside the new ones.
    if (auto error = WriteParts(db, machine.id, machine))
        return *error;
    if (auto error = transaction.Commit())
        return *error;
    return Done{};
}

// Reads the machine's row first, then its parts with three more queries; an error in any of them
// returns the error and not a partly filled record.
Outcome<MachineRecord> ReadMachine(Register& reg, std::int64_t id) {
    sqlite3* db = reg.Handle();
    Statement read;
    if (auto error = read.Prepare(db, "SELECT name, place, customer, rotor_mass_kg, speed_rpm, "
                                      "grade_mm_s, phase_sense, rotation FROM machines "
                                      "WHERE id = ?1"))
        return *error;
    read.Bind(1, id);
    const int step = read.Step();
    if (step == SQLITE_DONE)
        return RegisterError{"the register has no machine " + std::to_string(id)};
    if (step != SQLITE_ROW)
        return SqliteError(db, "cannot read the machine");
    MachineRecord machine;
    machine.id = id;
    machine.name = read.Text(0);
    machine.place = read.Text(1);
    machine.customer = read.Text(2);
    machine.rotorMassKg = read.OptionalReal(3);
    machine.speedRpm = read.OptionalReal(4);
    machine.gradeMmPerS = read.OptionalReal(5);
    // NULL leaves the field empty. Any text but "lag" reads as Lead, so a further key would need
    // its own branch here; the rotation below works the same way with "cw".
    if (!read.IsNull(6))
        machine.phaseSense = read.Text(6) == "lag" ? PhaseSense::Lag : PhaseSense::Lead;
    if (!read.IsNull(7))
        machine.rotation = read.Text(7) == "cw" ? Rotation::Clockwise : Rotation::CounterClockwise;

    // Shared by the three queries below, which each have the machine's id as ?1.
    const auto bindId = [id](Statement& s) { s.Bind(1, id); };
    // Planes come back sorted by number, not in the order they were given: written as 3, 1 they
    // are read as 1, 3.
    if (auto error = ReadEach(
            db,
            "SELECT number, radius_mm, positions FROM planes WHERE machine_id = ?1 ORDER BY number",
            bindId,
            [&](Statement& s) {
                machine.planes.push_back(
                    {static_cast<int>(s.Integer(0)), s.OptionalReal(1), s.OptionalInteger(2)});
            },
            "cannot read the machine's planes"))
        return *error;
    // Sorting by number restores the order of the list as written, so index i again stands for
    // sensor i + 1.
    if (auto error = ReadEach(
            db, "SELECT name FROM sensors WHERE machine_id = ?1 ORDER BY number", bindId,
            [&](Statement& s) { machine.sensors.push_back(s.Text(0)); },
            "cannot read the machine's sensors"))
        return *error;
    if (auto error = ReadEach(
            db, "SELECT rpm FROM speeds WHERE machine_id = ?1 ORDER BY number", bindId,
            [&](Statement& s) { machine.speedsRpm.push_back(s.Real(0)); },
            "cannot read the machine's speeds"))
        return *error;
    return machine;
}

Outcome<std::optional<std::int64_t>> FindMachine(Register& reg, const std::string& name,
                                                 const std::string& place) {
    Statement find;
    if (auto error =
            find.Prepare(reg.Handle(), "SELECT id FROM machines WHERE name = ?1 AND place = ?2"))
        return *error;
    find.Bind(1, name);
    find.Bind(2, place);
    const int step = find.Step();
    // Three results are kept apart: a row gives the id, DONE gives an empty optional inside a
    // success, and anything else is an error. NameTaken depends on a machine not found being no
    // error.
    if (step == SQLITE_ROW)
        return std::optional<std::int64_t>(find.Integer(0));
    if (step == SQLITE_DONE)
        return std::optional<std::int64_t>();
    return SqliteError(reg.Handle(), "cannot look for the machine");
}

Outcome<std::vector<MachineSummary>> ListMachines(Register& reg) {
    Statement list;
    // The count is a subquery per machine, so a machine without jobs is listed with 0; an inner
    // join with jobs would drop it.
    if (auto error =
            list.Prepare(reg.Handle(), "SELECT m.id, m.name, m.place, m.customer, "
                                       "(SELECT count(*) FROM jobs j WHERE j.machine_id = m.id) "
                                       "FROM machines m ORDER BY m.name, m.place"))
        return *error;
    std::vector<MachineSummary> machines;
    int step = SQLITE_ROW;
    while ((step = list.Step()) == SQLITE_ROW)
        machines.push_back({list.Integer(0), list.Text(1), list.Text(2), list.Text(3),
                            static_cast<int>(list.Integer(4))});
    // The loop ends on the first step that is not a row. Only DONE means the list is whole; after
    // an error the rows gathered so far are dropped.
    if (step != SQLITE_DONE)
        return SqliteError(reg.Handle(), "cannot list the machines");
    return machines;
}

// One visit per job, by rising job id. A machine without jobs, or an id the register doesn't have,
// gives an empty list and no error.
Outcome<std::vector<VisitRecord>> MachineHistory(Register& reg, std::int64_t machine) {
    std::vector<VisitRecord> visits;
    // Before: the largest amplitude of the reference run; after: the largest of the job's
    // last check run. A reading typed as no number counts for neither.
    if (auto error = ReadEach(
            reg.Handle(),
            "SELECT j.id, j.date, j.state, "
            "(SELECT max(g.amplitude) FROM readings g JOIN runs r ON r.id = g.run_id "
            " WHERE r.job_id = j.id AND r.kind = 'reference'), "
            "(SELECT max(g.amplitude) FROM readings g WHERE g.run_id = "
            " (SELECT id FROM runs WHERE job_id = j.id AND kind = 'check' "
            "  ORDER BY number DESC LIMIT 1)) "
            "FROM jobs j WHERE j.machine_id = ?1 ORDER BY j.id",
            [machine](Statement& s) { s.Bind(1, machine); },
            [&](Statement& s) {
                // A job without a reference or check run has NULL there and gets an empty figure.
                // The last check run is the one with the highest number: with checks 2 and 5 whose
                // largest amplitudes are 3.1 and 1.2, the figure after is 1.2.
                visits.push_back({s.Integer(0), s.Text(1),
                                  s.Text(2) == "closed" ? JobState::Closed : JobState::Open,
                                  s.OptionalReal(3), s.OptionalReal(4)});
            },
            "cannot read the machine's history"))
        return *error;
    return visits;
}

} // namespace rotekar::reg
