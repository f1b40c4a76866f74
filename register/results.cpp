/*
 * Stores and reads back what a job's calculation and check runs gave. The writers share one path:
 * figures are checked before the database is touched, a Transaction opens, NeedJob confirms the
 * job, the rows go in, and Commit ends the call. Any earlier return leaves the Transaction
 * uncommitted, so its destructor takes back the rows already inserted. When the caller already has
 * a transaction open, these calls become savepoints in it, and its own commit decides whether the
 * rows stay. Reading goes from LatestInfluenceTable, which picks the table, to ReadInfluenceTable,
 * which fills in its masses and entries.
 */
#include "register/results.h"

#include <cmath>
#include <string>

#include "register/sqlite_calls.h"
#include "register/statement_loops.h"

namespace rotekar::reg {

namespace {

// These keys have to match the CHECK on unit in corrections and influence_tables, and
// LatestInfluenceTable turns them back into a MassUnit.
std::string_view UnitKey(MassUnit unit) {
    return unit == MassUnit::Gram ? "gram" : "percent";
}

// The same range as the schema's CHECK on plane. Testing it here answers Refused in the register's
// words, where a failed insert would answer SQLite's words with the fault Other.
bool PlaneAllowed(int plane) {
    return plane >= 1 && plane <= MostPlanes;
}

// Called inside the writer's transaction and ahead of its inserts, so that an unknown id is
// reported as a missing job instead of as a failed insert. A query without a row ends in
// SQLITE_DONE at the first step; a code other than that or SQLITE_ROW is a failure to read.
std::optional<RegisterError> NeedJob(sqlite3* db, std::int64_t job) {
    Statement find;
    if (auto error = find.Prepare(db, "SELECT 1 FROM jobs WHERE id = ?1"))
        return error;
    find.Bind(1, job);
    const int step = find.Step();
    if (step == SQLITE_DONE)
        return RegisterError{"the register has no job " + std::to_string(job)};
    if (step != SQLITE_ROW)
        return SqliteError(db, "cannot read the job");
    return std::nullopt;
}

} // namespace

Outcome<Done> AddCorrections(Register& reg, std::int64_t job,
                             const std::vector<CorrectionRecord>& planes) {
    // The whole list is checked before the transaction begins, so one bad plane refuses all of
    // them. SQLite would store a NaN mass as NULL, which the NOT NULL column rejects with a less
    // helpful message.
    for (const auto& plane : planes)
        if (!PlaneAllowed(plane.plane) || plane.step < 1 || !std::isfinite(plane.mass))
            return RegisterError{"a correction needs a step from 1, a plane of 1-8 and a mass",
                                 RegisterFault::Refused};
    sqlite3* db = reg.Handle();
    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    if (auto error = NeedJob(db, job))
        return *error;
    // The primary key is job, step and plane: a plane given twice for one step, or already stored
    // for it, fails here and the whole call is rolled back. An empty list inserts nothing and
    // still answers Done.
    if (auto error = RunForEach(
            db,
            "INSERT INTO corrections (job_id, step, plane, mass, unit, angle_degrees) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
            planes,
            [job](Statement& s, const CorrectionRecord& plane, std::size_t) {
                s.Bind(1, job);
                s.Bind(2, plane.step);
                s.Bind(3, plane.plane);
                s.Bind(4, plane.mass);
                s.Bind(5, UnitKey(plane.unit));
                // An empty angle is bound as NULL, which keeps "no weight needed" distinct from an
                // angle of 0 degrees.
                s.Bind(6, plane.angleDegrees);
            },
            [](const CorrectionRecord& plane) {
                return "cannot add the correction of plane " + std::to_string(plane.plane);
            }))
        return *error;
    if (auto error = transaction.Commit())
        return *error;
    return Done{};
}

Outcome<Done> AddFitted(Register& reg, std::int64_t job, const std::vector<FittedRecord>& pieces) {
    for (const auto& piece : pieces)
        if (!PlaneAllowed(piece.plane) || piece.step < 1 || !std::isfinite(piece.mass) ||
            !std::isfinite(piece.angleDegrees))
            return RegisterError{"a fitted piece needs a step from 1, a plane of 1-8, a mass "
                                 "and an angle",
                                 RegisterFault::Refused};
    sqlite3* db = reg.Handle();
    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    if (auto error = NeedJob(db, job))
        return *error;
    // The subquery numbers the pieces within their job and step, and it sees the rows inserted
    // earlier in this same loop. With two pieces stored for step 1, the next one gets 3, while the
    // first of step 2 gets 1. The count gives a free number only while no row of the step is
    // removed: with 1 and 3 left it would give 3 again, and the primary key would refuse it.
    if (auto error = RunForEach(
            db,
            "INSERT INTO fitted_weights (job_id, step, number, plane, mass, angle_degrees, "
            "position) VALUES (?1, ?2, (SELECT count(*) + 1 FROM fitted_weights "
            "WHERE job_id = ?1 AND step = ?2), ?3, ?4, ?5, ?6)",
            pieces,
            [job](Statement& s, const FittedRecord& piece, std::size_t) {
                s.Bind(1, job);
                s.Bind(2, piece.step);
                s.Bind(3, piece.plane);
                s.Bind(4, piece.mass);
                s.Bind(5, piece.angleDegrees);
                s.Bind(6, piece.position);
            },
            "cannot add a fitted piece"))
        return *error;
    if (auto error = transaction.Commit())
        return *error;
    return Done{};
}

// Only the next step is required. An empty verdict is stored as empty text, a missing check run as
// NULL. Each decision gets an id of its own, so a second one for the same check run is added
// beside the first.
Outcome<Done> AddDecision(Register& reg, std::int64_t job, const DecisionRecord& decision) {
    if (decision.nextStep.empty())
        return RegisterError{"a decision needs its next step", RegisterFault::Refused};
    sqlite3* db = reg.Handle();
    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    if (auto error = NeedJob(db, job))
        return *error;
    Statement insert;
    if (auto error = insert.Prepare(db, "INSERT INTO decisions (job_id, check_run, verdict, "
                                        "next_step, date) VALUES (?1, ?2, ?3, ?4, ?5)"))
        return *error;
    insert.Bind(1, job);
    insert.Bind(2, decision.checkRun);
    insert.Bind(3, decision.verdict);
    insert.Bind(4, decision.nextStep);
    insert.Bind(5, decision.date);
    if (insert.Step() != SQLITE_DONE)
        return SqliteError(db, "cannot add the decision");
    if (auto error = transaction.Commit())
        return *error;
    return Done{};
}

Outcome<std::int64_t> AddInfluenceTable(Register& reg, std::int64_t job,
                                        const InfluenceTableRecord& table) {
    if (table.trialMass.empty() || table.trialMass.size() > MostPlanes)
        return RegisterError{"an influence table needs the trial mass of each of its 1-8 planes",
                             RegisterFault::Refused};
    // An entry's plane is held to the planes this table has masses for, which is stricter than the
    // schema: with two trial masses, an entry for plane 3 is refused although the column would
    // take it.
    for (const auto& entry : table.entries)
        if (entry.reading < 1 || entry.plane < 1 ||
            entry.plane > static_cast<int>(table.trialMass.size()) ||
            !std::isfinite(entry.amplitude) || !std::isfinite(entry.phaseDegrees))
            return RegisterError{"an influence table's entry needs a reading from 1, one of "
                                 "the table's planes and finite figures",
                                 RegisterFault::Refused};
    sqlite3* db = reg.Handle();
    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    if (auto error = NeedJob(db, job))
        return *error;
    Statement insert;
    if (auto error = insert.Prepare(
            db, "INSERT INTO influence_tables (job_id, unit, date) VALUES (?1, ?2, ?3)"))
        return *error;
    insert.Bind(1, job);
    insert.Bind(2, UnitKey(table.unit));
    insert.Bind(3, table.date);
    if (insert.Step() != SQLITE_DONE)
        return SqliteError(db, "cannot add the influence table");
    // Read before the next insert, because each successful insert on this connection replaces the
    // value. The masses and entries below both need the table's own id.
    const std::int64_t id = sqlite3_last_insert_rowid(db);
    if (auto error = RunForEach(
            db, "INSERT INTO influence_trial_masses (table_id, plane, mass) VALUES (?1, ?2, ?3)",
            table.trialMass,
            [id](Statement& s, double mass, std::size_t k) {
                s.Bind(1, id);
                // The index counts from 0 and planes from 1, so trialMass[0] is stored as plane 1.
                // ReadInfluenceTable restores the order by sorting on plane.
                s.Bind(2, static_cast<int>(k + 1));
                s.Bind(3, mass);
            },
            "cannot add the table's trial mass"))
        return *error;
    if (auto error = RunForEach(
            db,
            "INSERT INTO influence_entries (table_id, reading, plane, amplitude, phase_degrees) "
            "VALUES (?1, ?2, ?3, ?4, ?5)",
            table.entries,
            [id](Statement& s, const InfluenceEntry& e, std::size_t) {
                s.Bind(1, id);
                s.Bind(2, e.reading);
                s.Bind(3, e.plane);
                s.Bind(4, e.amplitude);
                s.Bind(5, e.phaseDegrees);
            },
            "cannot add the table's entry"))
        return *error;
    if (auto error = transaction.Commit())
        return *error;
    return id;
}

// Fills only the masses and entries; unit and date are the caller's to set. Rows are appended, so
// the vectors should come in empty. An id without rows adds nothing and is no error, and after a
// failure the rows read so far remain in the table.
std::optional<RegisterError> ReadInfluenceTable(sqlite3* db, std::int64_t id,
                                                InfluenceTableRecord& table) {
    const auto bindId = [id](Statement& s) { s.Bind(1, id); };
    if (auto error = ReadEach(
            db, "SELECT mass FROM influence_trial_masses WHERE table_id = ?1 ORDER BY plane",
            bindId, [&](Statement& s) { table.trialMass.push_back(s.Real(0)); },
            "cannot read the table's trial masses"))
        return error;
    return ReadEach(
        db,
        "SELECT reading, plane, amplitude, phase_degrees FROM influence_entries "
        "WHERE table_id = ?1 ORDER BY reading, plane",
        bindId,
        [&](Statement& s) {
            table.entries.push_back({static_cast<int>(s.Integer(0)), static_cast<int>(s.Integer(1)),
                                     s.Real(2), s.Real(3)});
        },
        "cannot read the table's entries");
}

Outcome<std::optional<StoredTable>> LatestInfluenceTable(Register& reg, std::int64_t machine) {
    sqlite3* db = reg.Handle();
    Statement head;
    // Newest means the highest table id, not the latest date, since dates are kept as the text
    // they were given. If an old job stores table 9 after a later job stored table 4, table 9 is
    // the answer.
    if (auto error = head.Prepare(db, "SELECT t.id, t.job_id, t.unit, t.date, j.date "
                                      "FROM influence_tables t JOIN jobs j ON j.id = t.job_id "
                                      "WHERE j.machine_id = ?1 ORDER BY t.id DESC LIMIT 1"))
        return *error;
    head.Bind(1, machine);
    const int step = head.Step();
    // A machine without a stored table, or an unknown machine, is a successful answer holding an
    // empty optional, not an error.
    if (step == SQLITE_DONE)
        return std::optional<StoredTable>();
    if (step != SQLITE_ROW)
        return SqliteError(db, "cannot look for the machine's influence table");
    StoredTable stored;
    stored.job = head.Integer(1);
    stored.table.unit = head.Text(2) == "gram" ? MassUnit::Gram : MassUnit::PercentOfTrial;
    stored.table.date = head.Text(3);
    stored.jobDate = head.Text(4);
    // The head statement still stands on its row here, so its id can be read; the masses and
    // entries are read through statements of their own.
    if (auto error = ReadInfluenceTable(db, head.Integer(0), stored.table))
        return *error;
    return std::optional<StoredTable>(std::move(stored));
}

} // namespace rotekar::reg
