/*
 * Stores jobs with their runs, weights and readings in the register's SQLite tables and puts a
 * whole job together again. A job needs its machine's row, a run its job and a reading its run, so
 * they are added in that order. AddRun and WriteReading check inside their own transaction that
 * the job is still open; CloseJob ends that. ReadJob collects everything under one job, including
 * the corrections, fitted pieces, decisions and influence tables, in a single read transaction.
 */
#include "register/jobs.h"

#include <cmath>

#include "register/results.h"
#include "register/sqlite_calls.h"
#include "register/statement_loops.h"
#include "register/typed_number.h"

namespace rotekar::reg {

namespace {

// The text that the runs table keeps for a kind. KindOf reads it back, so the two have to change
// together, and rows already stored keep the old words.
constexpr const char* KindKey(RunKind kind) {
    switch (kind) {
    case RunKind::Reference:
        return "reference";
    case RunKind::Trial:
        return "trial";
    case RunKind::Check:
        return "check";
    }
    return "reference";
}

// The inverse of KindKey. A text it doesn't know is read as a reference run, not reported as an
// error.
RunKind KindOf(const std::string& key) {
    if (key == "trial")
        return RunKind::Trial;
    if (key == "check")
        return RunKind::Check;
    return RunKind::Reference;
}

// Returns the first problem found, or nullopt for a weight that can be stored. AddRun asks for
// each weight before it touches the database.
std::optional<std::string> WeightProblem(const WeightRecord& weight) {
    if (weight.plane < 1 || weight.plane > MostPlanes)
        return "a weight's plane " + std::to_string(weight.plane) + " is not one of 1-8";
    // An unknown mass is allowed, but a known one has to be finite: isfinite turns away NaN and
    // infinity, and infinity would pass the comparison with 0.
    if (weight.grams && !(std::isfinite(*weight.grams) && *weight.grams >= 0.0))
        return "a weight's mass must be 0 g or more";
    if (weight.angleDegrees && !std::isfinite(*weight.angleDegrees))
        return "a weight's angle must be a number";
    // One of the two is enough to place the weight, and both may be given.
    if (!weight.angleDegrees && !weight.position)
        return "a weight needs an angle or a position";
    if (weight.position && *weight.position < 0)
        return "a weight's position must be 0 or more";
    return std::nullopt;
}

// The job's state, or an error when there is no such job.
Outcome<JobState> StateOf(sqlite3* db, std::int64_t job) {
    Statement read;
    if (auto error = read.Prepare(db, "SELECT state FROM jobs WHERE id = ?1"))
        return *error;
    read.Bind(1, job);
    // One step is enough, as the id picks at most one row: SQLITE_ROW means the job is there,
    // SQLITE_DONE that it isn't, and anything else is a failure of the database.
    const int step = read.Step();
    if (step == SQLITE_DONE)
        return RegisterError{"the register has no job " + std::to_string(job)};
    if (step != SQLITE_ROW)
        return SqliteError(db, "cannot read the job");
    // Only the text "closed" closes a job; any other state reads as open.
    return read.Text(0) == "closed" ? JobState::Closed : JobState::Open;
}

// The gate in front of writes to a job; nullopt means that writing may go on. Callers ask inside
// their transaction, so that the check and the write it allows belong together.
std::optional<RegisterError> NeedOpenJob(sqlite3* db, std::int64_t job) {
    const auto state = StateOf(db, job);
    if (const auto* error = std::get_if<RegisterError>(&state))
        return *error;
    if (std::get<JobState>(state) == JobState::Closed)
        return RegisterError{"job " + std::to_string(job) +
                                 " is closed: nothing more is "
                                 "written to it",
                             RegisterFault::Refused};
    return std::nullopt;
}

} // namespace

Outcome<std::int64_t> AddJob(Register& reg, const JobRecord& job) {
    sqlite3* db = reg.Handle();
    Statement insert;
    // The row is built from the machine's own row, so an unknown machine yields no row and no SQL
    // error. The state is not among the columns: job.state isn't written, and a new job starts
    // with the table's default.
    if (auto error = insert.Prepare(db, "INSERT INTO jobs (machine_id, date, technician, notes) "
                                        "SELECT id, ?2, ?3, ?4 FROM machines WHERE id = ?1"))
        return *error;
    insert.Bind(1, job.machineId);
    insert.Bind(2, job.date);
    insert.Bind(3, job.technician);
    insert.Bind(4, job.notes);
    if (insert.Step() != SQLITE_DONE)
        return SqliteError(db, "cannot add the job");
    // Tells the unknown machine from success, since the statement ends with SQLITE_DONE in both
    // cases.
    if (sqlite3_changes(db) != 1)
        return RegisterError{"the register has no machine " + std::to_string(job.machineId)};
    return static_cast<std::int64_t>(sqlite3_last_insert_rowid(db));
}

Outcome<Done> CloseJob(Register& reg, std::int64_t job) {
    sqlite3* db = reg.Handle();
    Statement update;
    if (auto error = update.Prepare(db, "UPDATE jobs SET state = 'closed' WHERE id = ?1"))
        return *error;
    update.Bind(1, job);
    if (update.Step() != SQLITE_DONE)
        return SqliteError(db, "cannot close the job");
    // SQLite counts the rows an UPDATE matches, changed or not. Closing a closed job therefore
    // succeeds, and 0 means that the job doesn't exist.
    if (sqlite3_changes(db) != 1)
        return RegisterError{"the register has no job " + std::to_string(job)};
    return Done{};
}

// The jobs of one machine in order of their ids. A machine without jobs and a machine the register
// doesn't have both give an empty list.
Outcome<std::vector<JobRecord>> ListJobs(Register& reg, std::int64_t machine) {
    std::vector<JobRecord> jobs;
    if (auto error = ReadEach(
            reg.Handle(),
            "SELECT id, date, technician, notes, state FROM jobs WHERE machine_id = ?1 ORDER BY id",
            [machine](Statement& s) { s.Bind(1, machine); },
            [&](Statement& s) {
                jobs.push_back({s.Integer(0), machine, s.Text(1), s.Text(2), s.Text(3),
                                s.Text(4) == "closed" ? JobState::Closed : JobState::Open});
            },
            "cannot list the jobs"))
        return *error;
    return jobs;
}

Outcome<Done> AddRun(Register& reg, std::int64_t job, const RunRecord& run) {
    // The run's number and weights are checked before the transaction begins, so a refused run
    // never reaches the database.
    if (run.number < 1)
        return RegisterError{"runs are counted from 1", RegisterFault::Refused};
    for (const auto& weight : run.weights)
        if (auto problem = WeightProblem(weight))
            return RegisterError{"run " + std::to_string(run.number) + ": " + *problem,
                                 RegisterFault::Refused};
    sqlite3* db = reg.Handle();
    // Keeps the run and its weights together: if one weight can't be added, the function returns
    // before the commit.
    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    if (auto error = NeedOpenJob(db, job))
        return *error;
    Statement insert;
    if (auto error =
            insert.Prepare(db, "INSERT INTO runs (job_id, number, kind) VALUES (?1, ?2, ?3)"))
        return *error;
    insert.Bind(1, job);
    insert.Bind(2, run.number);
    insert.Bind(3, std::string_view(KindKey(run.kind)));
    if (insert.Step() != SQLITE_DONE)
        return SqliteError(db, "cannot add run " + std::to_string(run.number));
    // Has to be taken before the weights go in, because their inserts change the last row id.
    const std::int64_t runId = sqlite3_last_insert_rowid(db);
    if (auto error = RunForEach(
            db,
            "INSERT INTO run_weights (run_id, number, plane, grams, angle_degrees, position, "
            "left_on) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            run.weights,
            [runId](Statement& s, const WeightRecord& w, std::size_t i) {
                s.Bind(1, runId);
                // Weights are numbered from 1 in the order of the list, and ReadJob sorts by this
                // number to give them back in the same order.
                s.Bind(2, static_cast<int>(i + 1));
                s.Bind(3, w.plane);
                s.Bind(4, w.grams);
                s.Bind(5, w.angleDegrees);
                s.Bind(6, w.position);
                s.Bind(7, w.leftOn ? 1 : 0);
            },
            "cannot add a weight of run " + std::to_string(run.number)))
        return *error;
    if (auto error = transaction.Commit())
        return *error;
    return Done{};
}

// Writes one reading, or replaces the one already there for the same run, sensor and speed. The
// run must have been added before.
Outcome<Done> WriteReading(Register& reg, std::int64_t job, int run, int sensor, int speed,
                           std::string_view amplitudeText, std::string_view phaseText) {
    if (sensor < 1 || speed < 1)
        return RegisterError{"sensors and speeds are counted from 1", RegisterFault::Refused};
    sqlite3* db = reg.Handle();
    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    if (auto error = NeedOpenJob(db, job))
        return *error;
    Statement write;
    // The run's row id comes from the SELECT, so a run that doesn't exist inserts nothing. On a
    // second write ON CONFLICT puts the new texts and numbers over the old. The SELECT's WHERE
    // also keeps SQLite from taking ON for a join's condition.
    if (auto error = write.Prepare(
            db, "INSERT INTO readings (run_id, sensor, speed, amplitude_text, phase_text, "
                "amplitude, phase_degrees) "
                "SELECT id, ?3, ?4, ?5, ?6, ?7, ?8 FROM runs WHERE job_id = ?1 AND number = ?2 "
                "ON CONFLICT (run_id, sensor, speed) DO UPDATE SET "
                "amplitude_text = excluded.amplitude_text, phase_text = excluded.phase_text, "
                "amplitude = excluded.amplitude, phase_degrees = excluded.phase_degrees"))
        return *error;
    write.Bind(1, job);
    write.Bind(2, run);
    write.Bind(3, sensor);
    write.Bind(4, speed);
    write.Bind(5, amplitudeText);
    write.Bind(6, phaseText);
    // The typed text is kept beside the number made from it, and both are renewed together, so
    // they can't drift apart.
    write.Bind(7, TypedNumber(amplitudeText));
    write.Bind(8, TypedNumber(phaseText));
    if (write.Step() != SQLITE_DONE)
        return SqliteError(db, "cannot write the reading");
    // An insert and an update both count as one row; 0 means that the SELECT found no such run.
    if (sqlite3_changes(db) != 1)
        return RegisterError{"job " + std::to_string(job) + " has no run " + std::to_string(run)};
    if (auto error = transaction.Commit())
        return *error;
    return Done{};
}

Outcome<JobContents> ReadJob(Register& reg, std::int64_t job) {
    sqlite3* db = reg.Handle();
    // One read transaction, so that a writer in another process cannot split the picture.
    const bool own = sqlite3_get_autocommit(db) != 0;
    if (own)
        if (auto error = Execute(db, "BEGIN"))
            return *error;
    // Ends the read on every way out, early returns included, but only if it was begun here. It is
    // declared before `head`, so it is destroyed after it.
    struct EndRead {
        sqlite3* db;
        bool own;
        ~EndRead() {
            if (own)
                Execute(db, "COMMIT");
        }
    } endRead{db, own};

    JobContents contents;
    Statement head;
    if (auto error = head.Prepare(db, "SELECT machine_id, date, technician, notes, state FROM "
                                      "jobs WHERE id = ?1"))
        return *error;
    head.Bind(1, job);
    const int step = head.Step();
    if (step == SQLITE_DONE)
        return RegisterError{"the register has no job " + std::to_string(job)};
    if (step != SQLITE_ROW)
        return SqliteError(db, "cannot read the job");
    contents.job = {job,          head.Integer(0),
                    head.Text(1), head.Text(2),
                    head.Text(3), head.Text(4) == "closed" ? JobState::Closed : JobState::Open};

    // The queries below all take the job's id as their only parameter.
    const auto bindJob = [job](Statement& s) { s.Bind(1, job); };
    // The LEFT JOIN keeps runs without weights, as one row whose weight columns are null. Run 1
    // without weights and run 2 with two give three rows, but two runs.
    if (auto error = ReadEach(
            db,
            "SELECT r.number, r.kind, w.plane, w.grams, w.angle_degrees, w.position, w.left_on "
            "FROM runs r LEFT JOIN run_weights w ON w.run_id = r.id "
            "WHERE r.job_id = ?1 ORDER BY r.number, w.number",
            bindJob,
            [&](Statement& s) {
                const int number = static_cast<int>(s.Integer(0));
                // A new run starts where the number changes. This works because the rows are
                // sorted by run number, so a run's weights follow one another.
                if (contents.runs.empty() || contents.runs.back().number != number)
                    contents.runs.push_back({number, KindOf(s.Text(1)), {}});
                // A null plane marks the row of a run without weights.
                if (!s.IsNull(2))
                    contents.runs.back().weights.push_back(
                        {static_cast<int>(s.Integer(2)), s.OptionalReal(3), s.OptionalReal(4),
                         s.OptionalInteger(5), s.Integer(6) != 0});
            },
            "cannot read the job's runs"))
        return *error;
    // Sorted by run, then speed, then sensor: all sensors of one speed stand together, the order
    // in which a job of any size lists its readings.
    if (auto error = ReadEach(
            db,
            "SELECT r.number, g.sensor, g.speed, g.amplitude_text, g.phase_text, g.amplitude, "
            "g.phase_degrees FROM readings g JOIN runs r ON r.id = g.run_id "
            "WHERE r.job_id = ?1 ORDER BY r.number, g.speed, g.sensor",
            bindJob,
            [&](Statement& s) {
                contents.readings.push_back({static_cast<int>(s.Integer(0)),
                                             static_cast<int>(s.Integer(1)),
                                             static_cast<int>(s.Integer(2)), s.Text(3), s.Text(4),
                                             s.OptionalReal(5), s.OptionalReal(6)});
            },
            "cannot read the job's readings"))
        return *error;
    if (auto error = ReadEach(
            db,
            "SELECT step, plane, mass, unit, angle_degrees FROM corrections WHERE job_id = ?1 "
            "ORDER BY step, plane",
            bindJob,
            [&](Statement& s) {
                // A unit other than "gram" is read as percent of the trial mass. The angle may be
                // missing here, whereas a fitted piece below has to have one.
                contents.corrections.push_back(
                    {static_cast<int>(s.Integer(0)), static_cast<int>(s.Integer(1)), s.Real(2),
                     s.Text(3) == "gram" ? MassUnit::Gram : MassUnit::PercentOfTrial,
                     s.OptionalReal(4)});
            },
            "cannot read the job's corrections"))
        return *error;
    if (auto error = ReadEach(
            db,
            "SELECT step, plane, mass, angle_degrees, position FROM fitted_weights "
            "WHERE job_id = ?1 ORDER BY step, number",
            bindJob,
            [&](Statement& s) {
                contents.fitted.push_back({static_cast<int>(s.Integer(0)),
                                           static_cast<int>(s.Integer(1)), s.Real(2), s.Real(3),
                                           s.OptionalInteger(4)});
            },
            "cannot read the job's fitted"))
        return *error;
    if (auto error = ReadEach(
            db,
            "SELECT check_run, verdict, next_step, date FROM decisions WHERE job_id = ?1 "
            "ORDER BY id",
            bindJob,
            [&](Statement& s) {
                contents.decisions.push_back(
                    {s.OptionalInteger(0), s.Text(1), s.Text(2), s.Text(3)});
            },
            "cannot read the job's decisions"))
        return *error;
    // tableIds[t] and contents.tables[t] belong together: both lists grow by one for each row.
    std::vector<std::int64_t> tableIds;
    if (auto error = ReadEach(
            db, "SELECT id, unit, date FROM influence_tables WHERE job_id = ?1 ORDER BY id",
            bindJob,
            [&](Statement& s) {
                tableIds.push_back(s.Integer(0));
                InfluenceTableRecord table;
                table.unit = s.Text(1) == "gram" ? MassUnit::Gram : MassUnit::PercentOfTrial;
                table.date = s.Text(2);
                contents.tables.push_back(std::move(table));
            },
            "cannot read the job's tables"))
        return *error;
    // The entries are read after the list of tables is complete, so that no query runs inside
    // another's loop.
    for (std::size_t t = 0; t < tableIds.size(); ++t)
        if (auto error = ReadInfluenceTable(db, tableIds[t], contents.tables[t]))
            return *error;
    return contents;
}

} // namespace rotekar::reg
