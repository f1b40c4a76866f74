/*
 * Carries one job file into the register in two stages. The first reads the text, parses it into a
 * request, runs the calculation and turns down a file whose run gave no results, all without a
 * register at hand. The second opens a transaction, finds or adds the machine, adds the job and
 * hands over to one of two writers, for a three-plane job or a job of any size. Both writers add a
 * run before its readings, since a reading is attached to a run already stored. Errors travel up
 * as RegisterError values, and the commit is the last step, after every write has succeeded.
 */
#include "register/job_import.h"

#include <cmath>
#include <complex>
#include <cstdio>
#include <string_view>
#include <vector>

#include "check_advice.h"
#include "io/input_limits.h"
#include "job/run_job.h"
#include "job_file.h"
#include "json_fault.h"
#include "next_step.h"
#include "register/jobs.h"
#include "register/machines.h"
#include "register/results.h"
#include "register/sqlite_calls.h"
#include "request/request_reader.h"
#include "shown_text.h"
#include "unit_influence.h"

namespace rotekar::reg {

namespace {

// The text under which a decision's verdict is stored. The switch has no default, so the return
// after it serves a value outside the four enumerators.
std::string VerdictKey(advice::Verdict verdict) {
    switch (verdict) {
    case advice::Verdict::Within:
        return "within";
    case advice::Verdict::Over:
        return "over";
    case advice::Verdict::Undecided:
        return "undecided";
    case advice::Verdict::NoTolerance:
        return "no_tolerance";
    }
    return "undecided";
}

// As the job file's reader reads it for rotekar-report: with the advice on, unless the file
// is a job of any size, which is read as rotekar-calc reads it.
std::variant<job::JobRequest, std::string> ReadRequest(std::string_view text) {
    // The first read only finds out whether the job is a general one. A text that fails here is
    // read again below, and the caller gets the second read's error.
    auto plain = cli::RequestReader(job::JobRequest{}).Read(text);
    if (const auto* request = std::get_if<job::JobRequest>(&plain); request && request->general)
        return plain;
    // Advice is set in the defaults handed to the reader, so it has to be on before the text is
    // read.
    job::JobRequest defaults;
    defaults.advice = true;
    return cli::RequestReader(std::move(defaults)).Read(text);
}

// A figure that came as a JSON number, shown as it was most likely typed: twelve
// significant digits take off what the polar form added.
std::string NumberText(double value) {
    // The longest text "%.12g" makes is 19 characters, as in -1.23456789012e-308, so 32 bytes hold
    // it with its terminating zero.
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", value);
    return text;
}

// The phase of a complex reading in degrees, counted from 0 upwards. std::arg gives -180 to 180,
// so a negative angle is moved up by a full turn: -90 becomes 270.
double PhaseDegrees(std::complex<double> v) {
    const double degrees = std::arg(v) * 180.0 / 3.141592653589793;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Two messages "a" and "b" become "a; b", and an empty list gives an empty string.
std::string JoinedMessages(const std::vector<std::string>& messages) {
    std::string joined;
    for (const auto& message : messages)
        joined += (joined.empty() ? "" : "; ") + message;
    return joined;
}

// "two-plane" of ".../two-plane.jsonl".
std::string FileStem(const std::string& path) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // taken.
    std::string stem = path.substr(path.find_last_of('/') + 1);
    // Only the last dot counts, so "a.b.json" gives "a.b". A dot in first place is part of the
    // name: ".jsonl" stays whole.
    if (const auto dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0)
        stem.resize(dot);
    // A path that ends in a slash has no stem and is returned whole, so only an empty path gives
    // an empty name.
    return stem.empty() ? path : stem;
}

// The machine as the file describes it.
MachineRecord MachineOf(const job::JobRequest& request) {
    MachineRecord machine;
    machine.name = request.details.machine;
    machine.place = request.details.place;
    machine.customer = request.details.customer;
    // A job of any size brings its own sensor names and speeds; its planes are only numbered, with
    // no radius or positions. It returns here because the rotor and settings below belong to the
    // three-plane job.
    if (request.general) {
        for (int k = 1; k <= request.general->job.planes; ++k)
            machine.planes.push_back({k, std::nullopt, std::nullopt});
        machine.sensors = request.general->sensors;
        machine.speedsRpm = request.general->speedsRpm;
        return machine;
    }
    if (request.rotor) {
        machine.rotorMassKg = request.rotor->massKg;
        machine.speedRpm = request.rotor->speedRpm;
        machine.gradeMmPerS = request.rotor->gradeMmPerS;
    }
    // The settings hold one count of positions for the whole rotor, so each plane gets the same.
    // Sensors have no names in this kind of job and are called by their numbers, "1" upwards.
    for (int k = 1; k <= PlaneCount; ++k) {
        PlaneRecord plane{k, std::nullopt, request.settings.positions};
        if (request.rotor)
            plane.radiusMm = request.rotor->radiusMm[static_cast<std::size_t>(k - 1)];
        machine.planes.push_back(plane);
        machine.sensors.push_back(std::to_string(k));
    }
    return machine;
}

// Takes the error out of an outcome, whatever value it carries on success. The writers below use
// it to chain calls whose value they don't need: nullopt means go on.
template <class T> std::optional<RegisterError> ErrorIn(const Outcome<T>& outcome) {
    if (const auto* error = std::get_if<RegisterError>(&outcome))
        return *error;
    return std::nullopt;
}

// The six readings of a run in sheet order: Vo1, Fo1, Vo2, …
std::optional<RegisterError> WriteTypedRun(Register& reg, std::int64_t job, int run,
                                           const job::TypedRun& typed) {
    // Plane index d owns the pair at 2d and 2d + 1: d = 2 takes typed[4] as amplitude and typed[5]
    // as phase, for sensor 3. The speed is 1, as a three-plane job has a single one. The run must
    // already be stored.
    for (int d = 0; d < PlaneCount; ++d)
        if (auto error =
                ErrorIn(WriteReading(reg, job, run, d + 1, 1, typed[2 * d], typed[2 * d + 1])))
            return error;
    return std::nullopt;
}

// A three-plane job, on its 24 readings or on a stored table.
std::optional<RegisterError> WriteThreePlaneJob(Register& reg, std::int64_t job,
                                                const job::JobRequest& request,
                                                const job::JobRun& run) {
    const auto& trialGrams = request.settings.trialGrams;
    // On a rotor with counted positions the trial weight sits at position 0; otherwise the
    // position stays empty and the angle of 0 degrees alone places it.
    const std::optional<int> position =
        request.settings.positions ? std::optional<int>(0) : std::nullopt;
    // The number of the next run to be stored. It ends at 2 after a lone reference run and at
    // RunCount + 1 after the full set, which is the number the check run takes.
    int next = 1;
    if (request.runOne) {
        // A job on a stored table has no trial runs, only the reference run with its typed
        // readings.
        if (auto error = ErrorIn(AddRun(reg, job, {next, RunKind::Reference, {}})))
            return error;
        if (auto error = WriteTypedRun(reg, job, next++, *request.runOne))
            return error;
    } else {
        for (int r = 1; r <= RunCount; ++r, ++next) {
            // Run 1 is the reference run without weights. Run 3, for example, carries plane 2's
            // trial weight, whose mass is trialGrams[1]. The last field is false: the trial weight
            // comes off again before the next run.
            RunRecord record{r, r == 1 ? RunKind::Reference : RunKind::Trial, {}};
            // Trial run r carries the trial weight of plane r − 1 where position 0 is.
            if (r > 1)
                record.weights.push_back(
                    {r - 1,
                     trialGrams ? std::optional<double>((*trialGrams)[std::size_t(r - 2)])
                                : std::nullopt,
                     0.0, position, false});
            // The run goes in first, because WriteReading looks it up by job and number and fails
            // when it is not there.
            if (auto error = ErrorIn(AddRun(reg, job, record)))
                return error;
            for (int d = 1; d <= PlaneCount; ++d)
                if (auto error = ErrorIn(
                        WriteReading(reg, job, r, d, 1,
                                     request.readings[ReadingIndex(ReadingKind::Amplitude, d, r)],
                                     request.readings[ReadingIndex(ReadingKind::Phase, d, r)])))
                    return error;
        }
    }

    // The correction and its pieces, in grams with a trial mass, else in percent of it.
    std::vector<CorrectionRecord> corrections;
    // Stays empty when the run carries no advised weights, so that without pieces named in the
    // file no fitted weights are recorded.
    std::vector<FittedRecord> advised;
    if (run.advice && run.advice->weights) {
        for (const auto& plane : *run.advice->weights) {
            // Unit and mass are chosen by the same test, whether the plane has grams, so a
            // percentage can't be stored as grams.
            const MassUnit unit = plane.grams ? MassUnit::Gram : MassUnit::PercentOfTrial;
            corrections.push_back({1, plane.plane, plane.grams.value_or(plane.massPercent), unit,
                                   plane.angleDegrees});
            for (const auto& piece : plane.fitted)
                advised.push_back({1, plane.plane, piece.mass, piece.angleDegrees, piece.position});
        }
    } else {
        // Without advice the calculation's own result is stored, which is in percent of the trial
        // mass.
        for (int k = 0; k < PlaneCount; ++k)
            corrections.push_back({1, k + 1, run.outcome.result.mass[std::size_t(k)],
                                   MassUnit::PercentOfTrial,
                                   run.outcome.result.angle[std::size_t(k)]});
    }
    // The pieces the file says were fitted stand for the advised ones.
    std::vector<FittedRecord> fitted = advised;
    // A list in the file replaces the advised pieces completely, even when it is empty. Its pieces
    // carry an angle and no position.
    if (request.fitted) {
        fitted.clear();
        for (const auto& piece : *request.fitted)
            fitted.push_back({1, piece.plane, piece.grams, piece.angleDegrees, std::nullopt});
    }
    if (auto error = ErrorIn(AddCorrections(reg, job, corrections)))
        return error;
    if (auto error = ErrorIn(AddFitted(reg, job, fitted)))
        return error;

    // The table per unit of mass the job calculated with (a stored table's own).
    const advice::UnitInfluence unit =
        advice::InfluencePerUnitMass(run.job.influence, advice::TrialUnits(request.settings));
    // The table's unit follows the trial grams, not the correction's unit, and the trial masses
    // are stored beside it.
    InfluenceTableRecord table{trialGrams ? MassUnit::Gram : MassUnit::PercentOfTrial,
                               {unit.trialMass.begin(), unit.trialMass.end()},
                               {},
                               request.details.date};
    // Entries are stored with sensor and plane counted from 1, one for each pair, the sensor in
    // the outer loop.
    for (int d = 0; d < PlaneCount; ++d)
        for (int k = 0; k < PlaneCount; ++k)
            table.entries.push_back({d + 1, k + 1, unit.amplitude[std::size_t(d)][std::size_t(k)],
                                     unit.phaseDegrees[std::size_t(d)][std::size_t(k)]});
    if (auto error = ErrorIn(AddInfluenceTable(reg, job, table)))
        return error;

    // Without a check run there is nothing to judge, so the job ends with its correction and
    // table.
    if (!request.checkRun)
        return std::nullopt;
    const int checkRun = next;
    RunRecord check{checkRun, RunKind::Check, {}};
    // The pieces on the rotor stay on for the check run; their mass is known in grams only.
    for (const auto& piece : fitted)
        check.weights.push_back({piece.plane,
                                 trialGrams ? std::optional<double>(piece.mass) : std::nullopt,
                                 piece.angleDegrees, piece.position, true});
    // The check run is stored before its readings and before the decision that refers to it by
    // number.
    if (auto error = ErrorIn(AddRun(reg, job, check)))
        return error;
    if (auto error = WriteTypedRun(reg, job, checkRun, *request.checkRun))
        return error;
    if (!run.check)
        return std::nullopt;
    // run.check holds either the messages that say why the check run was turned down or the judged
    // result. Refused becomes JobFileInvalid in WriteJobFile, which returns before its commit, so
    // the runs already written don't stay behind.
    if (const auto* refused = std::get_if<std::vector<std::string>>(&*run.check))
        return RegisterError{"check_run: " + JoinedMessages(*refused), RegisterFault::Refused};
    const auto& judged = std::get<job::JudgedCheckRun>(*run.check).advice;
    // An empty verdict means that the check run was not judged against a tolerance; the next step
    // is recorded either way.
    DecisionRecord decision{checkRun, judged.tolerance ? VerdictKey(judged.tolerance->verdict) : "",
                            std::string(advice::NextStepKey(judged.nextStep)),
                            request.details.date};
    if (auto error = ErrorIn(AddDecision(reg, job, decision)))
        return error;
    // The trim the decision asks for is the correction's next step.
    if (judged.nextStep == advice::NextStep::Trim && judged.trim.add) {
        // Step 1 is the first correction and step 2 the trim, so both stay readable side by side.
        // The trim's masses are in grams when trial grams are known, else in percent.
        std::vector<CorrectionRecord> trim;
        for (int k = 0; k < PlaneCount; ++k)
            trim.push_back({2, k + 1, judged.trim.add->mass[std::size_t(k)],
                            trialGrams ? MassUnit::Gram : MassUnit::PercentOfTrial,
                            judged.trim.add->angleDegrees[std::size_t(k)]});
        if (auto error = ErrorIn(AddCorrections(reg, job, trim)))
            return error;
    }
    return std::nullopt;
}

// A job of any size: its readings came as numbers, A and φ, and are kept as their text.
std::optional<RegisterError> WriteGeneralJob(Register& reg, std::int64_t job,
                                             const job::JobRequest& request,
                                             const advice::GeneralOutcome& outcome) {
    const job::GeneralRequest& general = *request.general;
    const int sensors = static_cast<int>(general.sensors.size());
    // The first run is the reference run and the others are trial runs. Runs and planes count from
    // 0 in the request and from 1 in the register, hence the + 1.
    for (std::size_t r = 0; r < general.job.runs.size(); ++r) {
        const auto& source = general.job.runs[r];
        RunRecord record{static_cast<int>(r + 1), r == 0 ? RunKind::Reference : RunKind::Trial, {}};
        for (const auto& weight : source.weights)
            record.weights.push_back({weight.plane + 1, weight.grams, weight.angleDegrees,
                                      std::nullopt, general.job.trialWeightsLeftOn});
        if (auto error = ErrorIn(AddRun(reg, job, record)))
            return error;
        // The readings lie in one column, all sensors of the first speed, then all of the second.
        // With 2 sensors, index 3 is sensor 3 % 2 + 1 = 2 at speed 3 / 2 + 1 = 2.
        for (Eigen::Index i = 0; i < source.readings.size(); ++i) {
            const auto v = source.readings(i);
            const int index = static_cast<int>(i);
            if (auto error = ErrorIn(WriteReading(reg, job, record.number, index % sensors + 1,
                                                  index / sensors + 1, NumberText(std::abs(v)),
                                                  NumberText(PhaseDegrees(v)))))
                return error;
        }
    }
    // A job of any size weighs in grams throughout, so its correction needs no choice of unit.
    std::vector<CorrectionRecord> corrections;
    for (std::size_t k = 0; k < outcome.grams.size(); ++k)
        corrections.push_back({1, static_cast<int>(k + 1), outcome.grams[k], MassUnit::Gram,
                               outcome.angleDegrees[k]});
    if (auto error = ErrorIn(AddCorrections(reg, job, corrections)))
        return error;

    // Each plane's trial mass: its first trial weight's.
    InfluenceTableRecord table{MassUnit::Gram, {}, {}, request.details.date};
    for (int k = 0; k < general.job.planes; ++k) {
        // Zero also stands for "not found yet", so a trial weight of 0 g is passed over in favour
        // of a later one. The search starts at the second run, after the reference run, and a
        // plane without such a weight keeps 0.
        double mass = 0.0;
        for (std::size_t r = 1; r < general.job.runs.size() && mass == 0.0; ++r)
            for (const auto& weight : general.job.runs[r].weights)
                if (weight.plane == k && mass == 0.0)
                    mass = weight.grams;
        table.trialMass.push_back(mass);
    }
    // The table's row number is stored as it is, counted from 1; it is not split into sensor and
    // speed as the readings are.
    for (Eigen::Index i = 0; i < outcome.table.rows(); ++i)
        for (Eigen::Index k = 0; k < outcome.table.cols(); ++k)
            table.entries.push_back({static_cast<int>(i + 1), static_cast<int>(k + 1),
                                     std::abs(outcome.table(i, k)),
                                     PhaseDegrees(outcome.table(i, k))});
    if (auto error = ErrorIn(AddInfluenceTable(reg, job, table)))
        return error;
    return std::nullopt;
}

// Why the calculation gave no results, as the job's own messages say it.
std::optional<std::string> NoResults(const job::JobRun& run) {
    // nullopt means that there are results to store. A job of any size is judged by its own
    // status; the three-plane outcome below is looked at when there is no general one.
    if (run.general) {
        switch (run.general->status) {
        case advice::GeneralStatus::Results:
            return std::nullopt;
        case advice::GeneralStatus::InvalidShape:
            return "the job's runs do not fit its planes and sensors";
        case advice::GeneralStatus::WeightsDoNotSpan:
            return "the trial runs' weights leave a plane unexcited: no influence table";
        case advice::GeneralStatus::TableDeficient:
            return "the readings cannot tell the planes apart: no correction";
        case advice::GeneralStatus::Overflow:
            return "a figure beyond the range of numbers: no correction";
        }
    }
    if (run.outcome.status == JobStatus::Results)
        return std::nullopt;
    return "no correction: " + JoinedMessages(run.outcome.messages);
}

} // namespace

Outcome<JobFileToImport> ReadJobFileToImport(const std::string& path,
                                             const DecimalSymbol& runSymbol) {
    // The path as it may be shown in a message; the path itself opens the file and is kept for
    // naming the machine.
    const std::string name = ShownText(path);
    const auto file = report::ReadJobFile(path);
    // A file that could not be read passes its message on unchanged. A file that was read but is
    // not usable gets its name in front and counts as invalid.
    if (const auto* problem = std::get_if<report::JobFileProblem>(&file))
        return problem->readFailure
                   ? RegisterError{problem->message, RegisterFault::JobFileUnreadable}
                   : RegisterError{name + ": " + problem->message, RegisterFault::JobFileInvalid};
    // A reference into `file`, which therefore has to outlive the parsing and the search for the
    // fault's position.
    const std::string& text = std::get<report::JobText>(file).text;
    auto read = ReadRequest(text);
    if (const auto* error = std::get_if<std::string>(&read))
        return RegisterError{name + ": " +
                                 report::WithFaultPosition(text, *error, cli::RequestDepthLimit),
                             RegisterFault::JobFileInvalid};
    // The request is moved into its final place first and the job is run on it there; `read` holds
    // nothing of use afterwards.
    JobFileToImport prepared{path, std::move(std::get<job::JobRequest>(read)), {}};
    prepared.run = job::RunJob(prepared.request, runSymbol);
    // A job without results is turned down here, so the writers can rely on a correction and a
    // table being present.
    if (const auto why = NoResults(prepared.run))
        return RegisterError{name + ": " + *why, RegisterFault::JobFileInvalid};
    return prepared;
}

Outcome<ImportedJob> WriteJobFile(Register& reg, const JobFileToImport& prepared) {
    const std::string name = ShownText(prepared.path);
    const job::JobRequest& request = prepared.request;
    // A file without a machine's name (rotekar-calc needs none) is kept under the file's
    // name, so that it still has a machine to belong to.
    std::string machineName = request.details.machine;
    if (machineName.empty())
        machineName = FileStem(prepared.path);

    // Begun before the machine is looked up, so that the search, a machine added and all the job's
    // rows belong together. AddRun and WriteReading open a Transaction of their own on the same
    // handle, inside this one.
    Transaction transaction(reg.Handle());
    if (transaction.BeginError())
        return *transaction.BeginError();
    ImportedJob imported;
    // The outcome has three cases: an error, an id, or no id when the register has no such
    // machine.
    const auto found = FindMachine(reg, machineName, request.details.place);
    if (auto error = ErrorIn(found))
        return *error;
    // A machine already in the register is used as it stands; what the file says of its rotor,
    // planes or sensors doesn't change it.
    if (const auto& id = std::get<std::optional<std::int64_t>>(found)) {
        imported.machine = *id;
    } else {
        MachineRecord machine = MachineOf(request);
        // MachineOf copies the file's name, which may be empty, so the name settled on above
        // replaces it.
        machine.name = machineName;
        const auto added = AddMachine(reg, machine);
        // A machine the file describes wrongly is the file's fault, not the register's.
        if (auto error = ErrorIn(added))
            return RegisterError{name + ": " + error->message,
                                 error->fault == RegisterFault::Refused
                                     ? RegisterFault::JobFileInvalid
                                     : error->fault};
        imported.machine = std::get<std::int64_t>(added);
        imported.machineAdded = true;
    }
    imported.machineName = machineName;
    imported.place = request.details.place;
    // The 0 is only a filler: AddJob doesn't use the record's id and returns the id of the new
    // row.
    const auto job =
        AddJob(reg, JobRecord{0, imported.machine, request.details.date, request.details.technician,
                              request.details.notes, JobState::Open});
    if (auto error = ErrorIn(job))
        return *error;
    imported.job = std::get<std::int64_t>(job);
    const job::JobRun& run = prepared.run;
    const auto written = run.general ? WriteGeneralJob(reg, imported.job, request, *run.general)
                                     : WriteThreePlaneJob(reg, imported.job, request, run);
    // To a writer Refused means that the register turned the data down; here the data came from
    // the file, so the fault becomes the file's. Other faults keep their kind.
    if (written)
        return RegisterError{name + ": " + written->message,
                             written->fault == RegisterFault::Refused
                                 ? RegisterFault::JobFileInvalid
                                 : written->fault};
    // Only now do the rows count. Every return above leaves without a commit.
    if (auto error = transaction.Commit())
        return *error;
    return imported;
}

// Both stages in a row. The file is read and calculated in full before the register is used, so a
// faulty file costs no transaction.
Outcome<ImportedJob> ImportJobFile(Register& reg, const std::string& path,
                                   const DecimalSymbol& runSymbol) {
    auto prepared = ReadJobFileToImport(path, runSymbol);
    if (const auto* error = std::get_if<RegisterError>(&prepared))
        return *error;
    return WriteJobFile(reg, std::get<JobFileToImport>(prepared));
}

} // namespace rotekar::reg
