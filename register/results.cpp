#include "register/results.h"

#include <cmath>
#include <string>

#include "register/sqlite_calls.h"

namespace rotekar::reg {

namespace {

std::string_view UnitKey(MassUnit unit) {
    return unit == MassUnit::Gram ? "gram" : "percent";
}

bool PlaneAllowed(int plane) {
    return plane >= 1 && plane <= MostPlanes;
}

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
    for (const auto& plane : planes)
        if (!PlaneAllowed(plane.plane) || plane.step < 1 || !std::isfinite(plane.mass))
            return RegisterError{"a correction needs a step from 1, a plane of 1-8 and a mass"};
    sqlite3* db = reg.Handle();
    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    if (auto error = NeedJob(db, job))
        return *error;
    Statement insert;
    if (auto error = insert.Prepare(db, "INSERT INTO corrections (job_id, step, plane, mass, "
                                        "unit, angle_degrees) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"))
        return *error;
    for (const auto& plane : planes) {
        insert.Reset();
        insert.Bind(1, job);
        insert.Bind(2, plane.step);
        insert.Bind(3, plane.plane);
        insert.Bind(4, plane.mass);
        insert.Bind(5, UnitKey(plane.unit));
        insert.Bind(6, plane.angleDegrees);
        if (insert.Step() != SQLITE_DONE)
            return SqliteError(db,
                               "cannot add the correction of plane " + std::to_string(plane.plane));
    }
    if (auto error = transaction.Commit())
        return *error;
    return Done{};
}

Outcome<Done> AddFitted(Register& reg, std::int64_t job, const std::vector<FittedRecord>& pieces) {
    for (const auto& piece : pieces)
        if (!PlaneAllowed(piece.plane) || piece.step < 1 || !std::isfinite(piece.mass) ||
            !std::isfinite(piece.angleDegrees))
            return RegisterError{"a fitted piece needs a step from 1, a plane of 1-8, a mass "
                                 "and an angle"};
    sqlite3* db = reg.Handle();
    Transaction transaction(db);
    if (transaction.BeginError())
        return *transaction.BeginError();
    if (auto error = NeedJob(db, job))
        return *error;
    Statement insert;
    if (auto error = insert.Prepare(
            db, "INSERT INTO fitted_weights (job_id, step, number, plane, mass, angle_degrees, "
                "position) VALUES (?1, ?2, (SELECT count(*) + 1 FROM fitted_weights "
                "WHERE job_id = ?1 AND step = ?2), ?3, ?4, ?5, ?6)"))
        return *error;
    for (const auto& piece : pieces) {
        insert.Reset();
        insert.Bind(1, job);
        insert.Bind(2, piece.step);
        insert.Bind(3, piece.plane);
        insert.Bind(4, piece.mass);
        insert.Bind(5, piece.angleDegrees);
        insert.Bind(6, piece.position);
        if (insert.Step() != SQLITE_DONE)
            return SqliteError(db, "cannot add a fitted piece");
    }
    if (auto error = transaction.Commit())
        return *error;
    return Done{};
}

Outcome<Done> AddDecision(Register& reg, std::int64_t job, const DecisionRecord& decision) {
    if (decision.nextStep.empty())
        return RegisterError{"a decision needs its next step"};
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
        return RegisterError{"an influence table needs the trial mass of each of its 1-8 planes"};
    for (const auto& entry : table.entries)
        if (entry.reading < 1 || entry.plane < 1 ||
            entry.plane > static_cast<int>(table.trialMass.size()) ||
            !std::isfinite(entry.amplitude) || !std::isfinite(entry.phaseDegrees))
            return RegisterError{"an influence table's entry needs a reading from 1, one of "
                                 "the table's planes and finite figures"};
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
    const std::int64_t id = sqlite3_last_insert_rowid(db);
    Statement mass;
    if (auto error = mass.Prepare(db, "INSERT INTO influence_trial_masses (table_id, plane, "
                                      "mass) VALUES (?1, ?2, ?3)"))
        return *error;
    for (std::size_t k = 0; k < table.trialMass.size(); ++k) {
        mass.Reset();
        mass.Bind(1, id);
        mass.Bind(2, static_cast<int>(k + 1));
        mass.Bind(3, table.trialMass[k]);
        if (mass.Step() != SQLITE_DONE)
            return SqliteError(db, "cannot add the table's trial mass");
    }
    Statement entry;
    if (auto error = entry.Prepare(db, "INSERT INTO influence_entries (table_id, reading, plane, "
                                       "amplitude, phase_degrees) VALUES (?1, ?2, ?3, ?4, ?5)"))
        return *error;
    for (const auto& e : table.entries) {
        entry.Reset();
        entry.Bind(1, id);
        entry.Bind(2, e.reading);
        entry.Bind(3, e.plane);
        entry.Bind(4, e.amplitude);
        entry.Bind(5, e.phaseDegrees);
        if (entry.Step() != SQLITE_DONE)
            return SqliteError(db, "cannot add the table's entry");
    }
    if (auto error = transaction.Commit())
        return *error;
    return id;
}

} // namespace rotekar::reg
