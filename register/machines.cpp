#include "register/machines.h"

#include <cmath>
#include <set>

#include "register/sqlite_calls.h"

namespace rotekar::reg {

namespace {

bool Positive(const std::optional<double>& value) {
    return !value || (std::isfinite(*value) && *value > 0.0);
}

std::optional<std::string> SenseKey(const std::optional<PhaseSense>& sense) {
    if (!sense)
        return std::nullopt;
    return *sense == PhaseSense::Lag ? "lag" : "lead";
}
std::optional<std::string> RotationKey(const std::optional<Rotation>& rotation) {
    if (!rotation)
        return std::nullopt;
    return *rotation == Rotation::Clockwise ? "cw" : "ccw";
}

} // namespace

std::optional<std::string> MachineProblem(const MachineRecord& machine) {
    if (machine.name.empty())
        return "a machine needs a name";
    if (!Positive(machine.rotorMassKg))
        return "the rotor's mass must be above 0 kg";
    if (!Positive(machine.speedRpm))
        return "the speed must be above 0 rpm";
    if (!Positive(machine.gradeMmPerS))
        return "the class G must be above 0 mm/s";
    if (machine.planes.size() > MostPlanes)
        return "a machine has at most 8 planes";
    std::set<int> numbers;
    for (const auto& plane : machine.planes) {
        if (plane.number < 1 || plane.number > MostPlanes)
            return "plane " + std::to_string(plane.number) + " is not one of 1-8";
        if (!numbers.insert(plane.number).second)
            return "plane " + std::to_string(plane.number) + " is given twice";
        if (!Positive(plane.radiusMm))
            return "the radius of plane " + std::to_string(plane.number) + " must be above 0 mm";
        if (plane.positions && *plane.positions < 1)
            return "plane " + std::to_string(plane.number) + " needs at least 1 position";
    }
    for (const double speed : machine.speedsRpm)
        if (!Positive(speed))
            return "every speed must be above 0 rpm";
    return std::nullopt;
}

Outcome<std::int64_t> AddMachine(Register& reg, const MachineRecord& machine) {
    if (auto problem = MachineProblem(machine))
        return RegisterError{*problem};
    sqlite3* db = reg.Handle();
    if (auto found = FindMachine(reg, machine.name, machine.place);
        auto* id = std::get_if<std::optional<std::int64_t>>(&found)) {
        if (*id)
            return RegisterError{"the register has a machine \"" + machine.name + "\" at \"" +
                                 machine.place + "\" already"};
    } else {
        return std::get<RegisterError>(found);
    }

    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    Statement insert;
    if (auto error = insert.Prepare(
            db, "INSERT INTO machines (name, place, customer, rotor_mass_kg, speed_rpm, "
                "grade_mm_s, phase_sense, rotation) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"))
        return *error;
    insert.Bind(1, machine.name);
    insert.Bind(2, machine.place);
    insert.Bind(3, machine.customer);
    insert.Bind(4, machine.rotorMassKg);
    insert.Bind(5, machine.speedRpm);
    insert.Bind(6, machine.gradeMmPerS);
    insert.Bind(7, SenseKey(machine.phaseSense));
    insert.Bind(8, RotationKey(machine.rotation));
    if (insert.Step() != SQLITE_DONE)
        return SqliteError(db, "cannot add the machine");
    const std::int64_t id = sqlite3_last_insert_rowid(db);

    Statement plane;
    if (auto error = plane.Prepare(db, "INSERT INTO planes (machine_id, number, radius_mm, "
                                       "positions) VALUES (?1, ?2, ?3, ?4)"))
        return *error;
    for (const auto& p : machine.planes) {
        plane.Reset();
        plane.Bind(1, id);
        plane.Bind(2, p.number);
        plane.Bind(3, p.radiusMm);
        plane.Bind(4, p.positions);
        if (plane.Step() != SQLITE_DONE)
            return SqliteError(db, "cannot add the machine's plane");
    }
    Statement sensor;
    if (auto error = sensor.Prepare(
            db, "INSERT INTO sensors (machine_id, number, name) VALUES (?1, ?2, ?3)"))
        return *error;
    for (std::size_t i = 0; i < machine.sensors.size(); ++i) {
        sensor.Reset();
        sensor.Bind(1, id);
        sensor.Bind(2, static_cast<int>(i + 1));
        sensor.Bind(3, machine.sensors[i]);
        if (sensor.Step() != SQLITE_DONE)
            return SqliteError(db, "cannot add the machine's sensor");
    }
    Statement speed;
    if (auto error =
            speed.Prepare(db, "INSERT INTO speeds (machine_id, number, rpm) VALUES (?1, ?2, ?3)"))
        return *error;
    for (std::size_t i = 0; i < machine.speedsRpm.size(); ++i) {
        speed.Reset();
        speed.Bind(1, id);
        speed.Bind(2, static_cast<int>(i + 1));
        speed.Bind(3, machine.speedsRpm[i]);
        if (speed.Step() != SQLITE_DONE)
            return SqliteError(db, "cannot add the machine's speed");
    }
    if (auto error = transaction.Commit())
        return *error;
    return id;
}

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
    if (!read.IsNull(6))
        machine.phaseSense = read.Text(6) == "lag" ? PhaseSense::Lag : PhaseSense::Lead;
    if (!read.IsNull(7))
        machine.rotation = read.Text(7) == "cw" ? Rotation::Clockwise : Rotation::CounterClockwise;

    Statement planes;
    if (auto error = planes.Prepare(db, "SELECT number, radius_mm, positions FROM planes "
                                        "WHERE machine_id = ?1 ORDER BY number"))
        return *error;
    planes.Bind(1, id);
    while (planes.Step() == SQLITE_ROW)
        machine.planes.push_back({static_cast<int>(planes.Integer(0)), planes.OptionalReal(1),
                                  planes.OptionalInteger(2)});
    Statement sensors;
    if (auto error =
            sensors.Prepare(db, "SELECT name FROM sensors WHERE machine_id = ?1 ORDER BY number"))
        return *error;
    sensors.Bind(1, id);
    while (sensors.Step() == SQLITE_ROW)
        machine.sensors.push_back(sensors.Text(0));
    Statement speeds;
    if (auto error =
            speeds.Prepare(db, "SELECT rpm FROM speeds WHERE machine_id = ?1 ORDER BY number"))
        return *error;
    speeds.Bind(1, id);
    while (speeds.Step() == SQLITE_ROW)
        machine.speedsRpm.push_back(speeds.Real(0));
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
    if (step == SQLITE_ROW)
        return std::optional<std::int64_t>(find.Integer(0));
    if (step == SQLITE_DONE)
        return std::optional<std::int64_t>();
    return SqliteError(reg.Handle(), "cannot look for the machine");
}

Outcome<std::vector<MachineSummary>> ListMachines(Register& reg) {
    Statement list;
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
    if (step != SQLITE_DONE)
        return SqliteError(reg.Handle(), "cannot list the machines");
    return machines;
}

} // namespace rotekar::reg
