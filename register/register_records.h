// What the register holds, as plain data: a machine with its planes, sensors and speeds, its
// jobs, the runs of a job with their weights, the readings as typed, the results, the
// decisions and the influence tables. Ids and numbers are the register's; nothing here
// computes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rotekar::reg {

// What kind of trouble an error is, so that a front end can word it in its own language and
// choose its exit status; the message says it in the register's words.
enum class RegisterFault {
    Other,             // SQLite could not read or write (a full disk, a lock held too long, …)
    NotARegister,      // the file is not an SQLite database, or another program's
    Newer,             // a register of a newer schema version
    Damaged,           // our application id, but not our tables, or a file cut short
    Refused,           // the register would not take what it was given (a second machine of
                       // the same name and place, a closed job, a figure out of range)
    JobFileUnreadable, // an imported job file cannot be opened or read
    JobFileInvalid,    // an imported job file is not a request, or gives no correction
};

// Every function of the register answers a value or this; nothing throws across it.
struct RegisterError {
    std::string message;
    RegisterFault fault = RegisterFault::Other;
};
template <class T> using Outcome = std::variant<T, RegisterError>;
struct Done {};

// How the instrument's phase goes with the rotor's turn, and the sense of rotation seen from
// the drive end: none when nobody said (a job file does not).
enum class PhaseSense { Lag, Lead };
enum class Rotation { Clockwise, CounterClockwise };

inline constexpr int MostPlanes = 8;

struct PlaneRecord {
    int number = 1; // 1-8
    std::optional<double> radiusMm;
    std::optional<int> positions; // holes (equally spaced places for weights)
};

struct MachineRecord {
    std::int64_t id = 0; // given by the register
    std::string name;
    std::string place;
    std::string customer;
    std::optional<double> rotorMassKg;
    std::optional<double> speedRpm;
    std::optional<double> gradeMmPerS; // ISO 21940-11 class G
    std::optional<PhaseSense> phaseSense;
    std::optional<Rotation> rotation;
    std::vector<PlaneRecord> planes;
    std::vector<std::string> sensors; // sensor 1, 2, … by name
    std::vector<double> speedsRpm;    // speed 1, 2, …; empty: one speed, not named
};

struct MachineSummary {
    std::int64_t id = 0;
    std::string name;
    std::string place;
    std::string customer;
    int jobs = 0;
};

enum class JobState { Open, Closed };

struct JobRecord {
    std::int64_t id = 0; // given by the register
    std::int64_t machineId = 0;
    std::string date;
    std::string technician;
    std::string notes;
    JobState state = JobState::Open;
};

// A job of a machine as its history shows it: the largest amplitude (the job's vibration
// unit) read in its reference run and in its last check run; none where nothing was read
// as a number.
struct VisitRecord {
    std::int64_t job = 0;
    std::string date;
    JobState state = JobState::Open;
    std::optional<double> before;
    std::optional<double> after;
};

enum class RunKind { Reference, Trial, Check };

// A weight on the rotor in a run: at an angle (degrees, counted as the correction's angle)
// or on a position (hole), or both; left on for the runs after it, or removed.
struct WeightRecord {
    int plane = 1;
    std::optional<double> grams; // none: the trial weight of a job counted in percent of it
    std::optional<double> angleDegrees;
    std::optional<int> position;
    bool leftOn = false;
};

struct RunRecord {
    int number = 1; // 1: the reference run
    RunKind kind = RunKind::Reference;
    std::vector<WeightRecord> weights;
};

// One reading as typed, and its value where the text is a number (a point or a comma).
struct ReadingRecord {
    int run = 1;
    int sensor = 1;
    int speed = 1;
    std::string amplitudeText;
    std::string phaseText;
    std::optional<double> amplitude;
    std::optional<double> phaseDegrees;
};

enum class MassUnit { Gram, PercentOfTrial };

// A plane's correction: step 1 the job's, steps 2, … the trims after check runs.
struct CorrectionRecord {
    int step = 1;
    int plane = 1;
    double mass = 0.0;
    MassUnit unit = MassUnit::Gram;
    std::optional<double> angleDegrees; // none: the plane needs no weight
};

// A piece fitted on the rotor for a step of the correction.
struct FittedRecord {
    int step = 1;
    int plane = 1;
    double mass = 0.0;
    double angleDegrees = 0.0;
    std::optional<int> position;
};

// What a check run decided: the verdict (within, over, undecided, no_tolerance; empty when
// none was reached) and the next step (advice/next_step.h's keys).
struct DecisionRecord {
    std::optional<int> checkRun;
    std::string verdict;
    std::string nextStep;
    std::string date;
};

// Per reading (sensor at a speed, counted 1, 2, … as the runs' readings are) and plane: the
// vibration one unit of mass causes, with the trial masses it was measured with.
struct InfluenceEntry {
    int reading = 1;
    int plane = 1;
    double amplitude = 0.0;
    double phaseDegrees = 0.0;
};

struct InfluenceTableRecord {
    MassUnit unit = MassUnit::Gram;
    std::vector<double> trialMass; // per plane
    std::vector<InfluenceEntry> entries;
    std::string date;
};

// The newest influence table a machine's jobs stored, with the job it came from.
struct StoredTable {
    std::int64_t job = 0;
    std::string jobDate;
    InfluenceTableRecord table;
};

struct JobContents {
    JobRecord job;
    std::vector<RunRecord> runs;
    std::vector<ReadingRecord> readings; // by run, speed, sensor
    std::vector<CorrectionRecord> corrections;
    std::vector<FittedRecord> fitted;
    std::vector<DecisionRecord> decisions;
    std::vector<InfluenceTableRecord> tables;
};

} // namespace rotekar::reg
