#include "register/jobs.h"

#include <cmath>

#include "register/sqlite_calls.h"
#include "register/typed_number.h"

namespace rotekar::reg {

namespace {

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

RunKind KindOf(const std::string& key) {
    if (key == "trial")
        return RunKind::Trial;
    if (key == "check")
        return RunKind::Check;
    return RunKind::Reference;
}

std::optional<std::string> WeightProblem(const WeightRecord& weight) {
    if (weight.plane < 1 || weight.plane > MostPlanes)
        return "a weight's plane " + std::to_string(weight.plane) + " is not one of 1-8";
    if (weight.grams && !(std::isfinite(*weight.grams) && *weight.grams >= 0.0))
        return "a weight's mass must be 0 g or more";
    if (weight.angleDegrees && !std::isfinite(*weight.angleDegrees))
        return "a weight's angle must be a number";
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
    const int step = read.Step();
    if (step == SQLITE_DONE)
        return RegisterError{"the register has no job " + std::to_string(job)};
    if (step != SQLITE_ROW)
        return SqliteError(db, "cannot read the job");
    return read.Text(0) == "closed" ? JobState::Closed : JobState::Open;
}

std::optional<RegisterError> NeedOpenJob(sqlite3* db, std::int64_t job) {
    const auto state = StateOf(db, job);
    if (const auto* error = std::get_if<RegisterError>(&state))
        return *error;
    if (std::get<JobState>(state) == JobState::Closed)
        return RegisterError{"job " + std::to_string(job) +
                             " is closed: nothing more is "
                             "written to it"};
    return std::nullopt;
}

} // namespace

Outcome<std::int64_t> AddJob(Register& reg, const JobRecord& job) {
    sqlite3* db = reg.Handle();
    Statement insert;
    if (auto error = insert.Prepare(db, "INSERT INTO jobs (machine_id, date, technician, notes) "
                                        "SELECT id, ?2, ?3, ?4 FROM machines WHERE id = ?1"))
        return *error;
    insert.Bind(1, job.machineId);
    insert.Bind(2, job.date);
    insert.Bind(3, job.technician);
    insert.Bind(4, job.notes);
    if (insert.Step() != SQLITE_DONE)
        return SqliteError(db, "cannot add the job");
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
    if (sqlite3_changes(db) != 1)
        return RegisterError{"the register has no job " + std::to_string(job)};
    return Done{};
}

Outcome<std::vector<JobRecord>> ListJobs(Register& reg, std::int64_t machine) {
    Statement list;
    if (auto error = list.Prepare(reg.Handle(), "SELECT id, date, technician, notes, state "
                                                "FROM jobs WHERE machine_id = ?1 ORDER BY id"))
        return *error;
    list.Bind(1, machine);
    std::vector<JobRecord> jobs;
    int step = SQLITE_ROW;
    while ((step = list.Step()) == SQLITE_ROW)
        jobs.push_back({list.Integer(0), machine, list.Text(1), list.Text(2), list.Text(3),
                        list.Text(4) == "closed" ? JobState::Closed : JobState::Open});
    if (step != SQLITE_DONE)
        return SqliteError(reg.Handle(), "cannot list the jobs");
    return jobs;
}

Outcome<Done> AddRun(Register& reg, std::int64_t job, const RunRecord& run) {
    if (run.number < 1)
        return RegisterError{"runs are counted from 1"};
    for (const auto& weight : run.weights)
        if (auto problem = WeightProblem(weight))
            return RegisterError{"run " + std::to_string(run.number) + ": " + *problem};
    sqlite3* db = reg.Handle();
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
    const std::int64_t runId = sqlite3_last_insert_rowid(db);
    Statement weight;
    if (auto error = weight.Prepare(db, "INSERT INTO run_weights (run_id, number, plane, grams, "
                                        "angle_degrees, position, left_on) "
                                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"))
        return *error;
    for (std::size_t i = 0; i < run.weights.size(); ++i) {
        const auto& w = run.weights[i];
        weight.Reset();
        weight.Bind(1, runId);
        weight.Bind(2, static_cast<int>(i + 1));
        weight.Bind(3, w.plane);
        weight.Bind(4, w.grams);
        weight.Bind(5, w.angleDegrees);
        weight.Bind(6, w.position);
        weight.Bind(7, w.leftOn ? 1 : 0);
        if (weight.Step() != SQLITE_DONE)
            return SqliteError(db, "cannot add a weight of run " + std::to_string(run.number));
    }
    if (auto error = transaction.Commit())
        return *error;
    return Done{};
}

Outcome<Done> WriteReading(Register& reg, std::int64_t job, int run, int sensor, int speed,
                           std::string_view amplitudeText, std::string_view phaseText) {
    if (sensor < 1 || speed < 1)
        return RegisterError{"sensors and speeds are counted from 1"};
    sqlite3* db = reg.Handle();
    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    if (auto error = NeedOpenJob(db, job))
        return *error;
    Statement write;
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
    write.Bind(7, TypedNumber(amplitudeText));
    write.Bind(8, TypedNumber(phaseText));
    if (write.Step() != SQLITE_DONE)
        return SqliteError(db, "cannot write the reading");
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
    int step = head.Step();
    if (step == SQLITE_DONE)
        return RegisterError{"the register has no job " + std::to_string(job)};
    if (step != SQLITE_ROW)
        return SqliteError(db, "cannot read the job");
    contents.job = {job,          head.Integer(0),
                    head.Text(1), head.Text(2),
                    head.Text(3), head.Text(4) == "closed" ? JobState::Closed : JobState::Open};

    Statement runs;
    if (auto error = runs.Prepare(db, "SELECT r.number, r.kind, w.plane, w.grams, "
                                      "w.angle_degrees, w.position, w.left_on FROM runs r "
                                      "LEFT JOIN run_weights w ON w.run_id = r.id "
                                      "WHERE r.job_id = ?1 ORDER BY r.number, w.number"))
        return *error;
    runs.Bind(1, job);
    while ((step = runs.Step()) == SQLITE_ROW) {
        const int number = static_cast<int>(runs.Integer(0));
        if (contents.runs.empty() || contents.runs.back().number != number)
            contents.runs.push_back({number, KindOf(runs.Text(1)), {}});
        if (!runs.IsNull(2))
            contents.runs.back().weights.push_back({static_cast<int>(runs.Integer(2)),
                                                    runs.OptionalReal(3), runs.OptionalReal(4),
                                                    runs.OptionalInteger(5), runs.Integer(6) != 0});
    }

    if (step != SQLITE_DONE)
        return SqliteError(db, "cannot read the job's runs");
    Statement readings;
    if (auto error = readings.Prepare(
            db, "SELECT r.number, g.sensor, g.speed, g.amplitude_text, g.phase_text, "
                "g.amplitude, g.phase_degrees FROM readings g JOIN runs r ON r.id = g.run_id "
                "WHERE r.job_id = ?1 ORDER BY r.number, g.speed, g.sensor"))
        return *error;
    readings.Bind(1, job);
    while ((step = readings.Step()) == SQLITE_ROW)
        contents.readings.push_back(
            {static_cast<int>(readings.Integer(0)), static_cast<int>(readings.Integer(1)),
             static_cast<int>(readings.Integer(2)), readings.Text(3), readings.Text(4),
             readings.OptionalReal(5), readings.OptionalReal(6)});

    if (step != SQLITE_DONE)
        return SqliteError(db, "cannot read the job's readings");
    Statement corrections;
    if (auto error = corrections.Prepare(db, "SELECT step, plane, mass, unit, angle_degrees "
                                             "FROM corrections WHERE job_id = ?1 "
                                             "ORDER BY step, plane"))
        return *error;
    corrections.Bind(1, job);
    while ((step = corrections.Step()) == SQLITE_ROW)
        contents.corrections.push_back(
            {static_cast<int>(corrections.Integer(0)), static_cast<int>(corrections.Integer(1)),
             corrections.Real(2),
             corrections.Text(3) == "gram" ? MassUnit::Gram : MassUnit::PercentOfTrial,
             corrections.OptionalReal(4)});

    if (step != SQLITE_DONE)
        return SqliteError(db, "cannot read the job's corrections");
    Statement fitted;
    if (auto error = fitted.Prepare(db, "SELECT step, plane, mass, angle_degrees, position "
                                        "FROM fitted_weights WHERE job_id = ?1 "
                                        "ORDER BY step, number"))
        return *error;
    fitted.Bind(1, job);
    while ((step = fitted.Step()) == SQLITE_ROW)
        contents.fitted.push_back({static_cast<int>(fitted.Integer(0)),
                                   static_cast<int>(fitted.Integer(1)), fitted.Real(2),
                                   fitted.Real(3), fitted.OptionalInteger(4)});

    if (step != SQLITE_DONE)
        return SqliteError(db, "cannot read the job's fitted");
    Statement decisions;
    if (auto error = decisions.Prepare(db, "SELECT check_run, verdict, next_step, date FROM "
                                           "decisions WHERE job_id = ?1 ORDER BY id"))
        return *error;
    decisions.Bind(1, job);
    while ((step = decisions.Step()) == SQLITE_ROW)
        contents.decisions.push_back({decisions.OptionalInteger(0), decisions.Text(1),
                                      decisions.Text(2), decisions.Text(3)});

    if (step != SQLITE_DONE)
        return SqliteError(db, "cannot read the job's decisions");
    Statement tables;
    if (auto error = tables.Prepare(db, "SELECT id, unit, date FROM influence_tables "
                                        "WHERE job_id = ?1 ORDER BY id"))
        return *error;
    tables.Bind(1, job);
    Statement masses;
    if (auto error = masses.Prepare(db, "SELECT mass FROM influence_trial_masses "
                                        "WHERE table_id = ?1 ORDER BY plane"))
        return *error;
    Statement entries;
    if (auto error = entries.Prepare(db, "SELECT reading, plane, amplitude, phase_degrees FROM "
                                         "influence_entries WHERE table_id = ?1 "
                                         "ORDER BY reading, plane"))
        return *error;
    while ((step = tables.Step()) == SQLITE_ROW) {
        InfluenceTableRecord table;
        table.unit = tables.Text(1) == "gram" ? MassUnit::Gram : MassUnit::PercentOfTrial;
        table.date = tables.Text(2);
        masses.Reset();
        masses.Bind(1, tables.Integer(0));
        while (masses.Step() == SQLITE_ROW)
            table.trialMass.push_back(masses.Real(0));
        entries.Reset();
        entries.Bind(1, tables.Integer(0));
        while (entries.Step() == SQLITE_ROW)
            table.entries.push_back({static_cast<int>(entries.Integer(0)),
                                     static_cast<int>(entries.Integer(1)), entries.Real(2),
                                     entries.Real(3)});
        contents.tables.push_back(std::move(table));
    }
    if (step != SQLITE_DONE)
        return SqliteError(db, "cannot read the job's tables");
    return contents;
}

} // namespace rotekar::reg
