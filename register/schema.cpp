/*
 * Defines the register's tables as one SQL text and lists it as the only migration step. Planes,
 * sensors, speeds and jobs refer to a machine; runs, corrections, fitted weights, decisions and
 * influence tables to a job; weights and readings to a run. Composite primary keys refuse
 * duplicates, such as a second reading of one sensor at one speed in a run. The CHECK clauses
 * repeat keys and ranges used in the C++ code, so 'gram' and 'percent' must stay the same as in
 * UnitKey, and plane 8 the same as MostPlanes. SQLite enforces the REFERENCES clauses only on
 * connections with foreign_keys switched on.
 */
#include "register/schema.h"

namespace rotekar::reg {

namespace {

// Version 1. Texts as typed stay text; a value that may be unknown is NULL. Jobs and what
// hangs from them are never deleted: a job is closed, the triggers refuse the rest.
constexpr std::string_view Version1 = R"sql(
CREATE TABLE machines (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  place TEXT NOT NULL DEFAULT '',
  customer TEXT NOT NULL DEFAULT '',
  rotor_mass_kg REAL,
  speed_rpm REAL,
  grade_mm_s REAL,
  phase_sense TEXT CHECK (phase_sense IN ('lag', 'lead')),
  rotation TEXT CHECK (rotation IN ('cw', 'ccw')),
  UNIQUE (name, place)
);
CREATE TABLE planes (
  machine_id INTEGER NOT NULL REFERENCES machines (id),
  number INTEGER NOT NULL CHECK (number BETWEEN 1 AND 8),
  radius_mm REAL,
  positions INTEGER,
  PRIMARY KEY (machine_id, number)
);
CREATE TABLE sensors (
  machine_id INTEGER NOT NULL REFERENCES machines (id),
  number INTEGER NOT NULL CHECK (number >= 1),
  name TEXT NOT NULL,
  PRIMARY KEY (machine_id, number)
);
CREATE TABLE speeds (
  machine_id INTEGER NOT NULL REFERENCES machines (id),
  number INTEGER NOT NULL CHECK (number >= 1),
  rpm REAL NOT NULL,
  PRIMARY KEY (machine_id, number)
);
CREATE TABLE jobs (
  id INTEGER PRIMARY KEY,
  machine_id INTEGER NOT NULL REFERENCES machines (id),
  date TEXT NOT NULL DEFAULT '',
  technician TEXT NOT NULL DEFAULT '',
  notes TEXT NOT NULL DEFAULT '',
  state TEXT NOT NULL DEFAULT 'open' CHECK (state IN ('open', 'closed'))
);
CREATE INDEX jobs_of_machine ON jobs (machine_id);
CREATE TABLE runs (
  id INTEGER PRIMARY KEY,
  job_id INTEGER NOT NULL REFERENCES jobs (id),
  number INTEGER NOT NULL CHECK (number >= 1),
  kind TEXT NOT NULL CHECK (kind IN ('reference', 'trial', 'check')),
  UNIQUE (job_id, number)
);
CREATE TABLE run_weights (
  run_id INTEGER NOT NULL REFERENCES runs (id),
  number INTEGER NOT NULL,
  plane INTEGER NOT NULL CHECK (plane BETWEEN 1 AND 8),
  grams REAL,
  angle_degrees REAL,
  position INTEGER,
  left_on INTEGER NOT NULL CHECK (left_on IN (0, 1)),
  PRIMARY KEY (run_id, number)
);
CREATE TABLE readings (
  run_id INTEGER NOT NULL REFERENCES runs (id),
  sensor INTEGER NOT NULL CHECK (sensor >= 1),
  speed INTEGER NOT NULL CHECK (speed >= 1),
  amplitude_text TEXT NOT NULL,
  phase_text TEXT NOT NULL,
  amplitude REAL,
  phase_degrees REAL,
  PRIMARY KEY (run_id, sensor, speed)
);
CREATE TABLE corrections (
  job_id INTEGER NOT NULL REFERENCES jobs (id),
  step INTEGER NOT NULL CHECK (step >= 1),
  plane INTEGER NOT NULL CHECK (plane BETWEEN 1 AND 8),
  mass REAL NOT NULL,
  unit TEXT NOT NULL CHECK (unit IN ('gram', 'percent')),
  angle_degrees REAL,
  PRIMARY KEY (job_id, step, plane)
);
CREATE TABLE fitted_weights (
  job_id INTEGER NOT NULL REFERENCES jobs (id),
  step INTEGER NOT NULL CHECK (step >= 1),
  number INTEGER NOT NULL,
  plane INTEGER NOT NULL CHECK (plane BETWEEN 1 AND 8),
  mass REAL NOT NULL,
  angle_degrees REAL NOT NULL,
  position INTEGER,
  PRIMARY KEY (job_id, step, number)
);
CREATE TABLE decisions (
  id INTEGER PRIMARY KEY,
  job_id INTEGER NOT NULL REFERENCES jobs (id),
  check_run INTEGER,
  verdict TEXT NOT NULL,
  next_step TEXT NOT NULL,
  date TEXT NOT NULL DEFAULT ''
);
CREATE INDEX decisions_of_job ON decisions (job_id);
CREATE TABLE influence_tables (
  id INTEGER PRIMARY KEY,
  job_id INTEGER NOT NULL REFERENCES jobs (id),
  unit TEXT NOT NULL CHECK (unit IN ('gram', 'percent')),
  date TEXT NOT NULL DEFAULT ''
);
CREATE INDEX influence_tables_of_job ON influence_tables (job_id);
CREATE TABLE influence_trial_masses (
  table_id INTEGER NOT NULL REFERENCES influence_tables (id),
  plane INTEGER NOT NULL CHECK (plane BETWEEN 1 AND 8),
  mass REAL NOT NULL,
  PRIMARY KEY (table_id, plane)
);
CREATE TABLE influence_entries (
  table_id INTEGER NOT NULL REFERENCES influence_tables (id),
  reading INTEGER NOT NULL CHECK (reading >= 1),
  plane INTEGER NOT NULL CHECK (plane BETWEEN 1 AND 8),
  amplitude REAL NOT NULL,
  phase_degrees REAL NOT NULL,
  PRIMARY KEY (table_id, reading, plane)
);
CREATE TRIGGER machines_kept BEFORE DELETE ON machines
  BEGIN SELECT RAISE(ABORT, 'a machine is never deleted from the register'); END;
CREATE TRIGGER jobs_kept BEFORE DELETE ON jobs
  BEGIN SELECT RAISE(ABORT, 'a job is never deleted from the register: close it'); END;
CREATE TRIGGER runs_kept BEFORE DELETE ON runs
  BEGIN SELECT RAISE(ABORT, 'a run is never deleted from the register'); END;
CREATE TRIGGER readings_kept BEFORE DELETE ON readings
  BEGIN SELECT RAISE(ABORT, 'a reading is never deleted from the register'); END;
CREATE TRIGGER decisions_kept BEFORE DELETE ON decisions
  BEGIN SELECT RAISE(ABORT, 'a decision is never deleted from the register'); END;
)sql";

} // namespace

// Rows must stand in ascending order of version, because LatestVersion looks at the last one only.
// A register already at version 1 does not run this step again, so an edit to Version1 would reach
// new registers but not existing ones; a change to the tables therefore belongs in a new row. The
// array's size is part of its type, so adding a row means raising the 1 both here and in the
// header's extern declaration. That declaration also gives this constant external linkage, without
// which other sources could not link to it.
const std::array<MigrationStep, 1> SchemaSteps{{
    {1, Version1},
}};

// The empty case is tested first because back() on an empty span is undefined. The largest version
// is not searched for: steps 1, 2, 3 give 3, but the order 1, 3, 2 would give 2.
int LatestVersion(std::span<const MigrationStep> steps) {
    return steps.empty() ? 0 : steps.back().version;
}

} // namespace rotekar::reg
