// What the members of a request need of each other, written once for every front end. The
// problems are plain values: each front end words them in its own terms (an option, a JSON
// member, a field).
#pragma once

#include <vector>

#include "job/job_request.h"

namespace rotekar::job {

enum class RequestProblem {
    // A job of any size counts its weights in grams (no trial mass) and takes its advice,
    // check run and rotor in members of its own; a stored table, a run 1 and fitted pieces
    // are the three-plane job's so far.
    GeneralWithThreePlaneMembers,
    TrimIncomplete,         // run 1 without a stored table, or a stored table without run 1
    FittedWithoutCheckRun,  // fitted pieces are judged by a check run
    FittedWithoutTrialMass, // the pieces count in grams
    RotorWithoutCheckRun,   // the tolerance is judged on a check run
    RotorWithoutTrialMass,  // the tolerance counts in grams
};

// Every problem of the request, in the order above; a front end that names one names the
// first. Empty: the members go together.
std::vector<RequestProblem> RequestProblems(const JobRequest& request);

// A trim on a stored table: run 1 and the table stand for the 24 readings.
bool OnStoredTable(const JobRequest& request);

// A stored table counts in its own unit of mass: the request's trial mass gives way to the
// table's (grams) or to none (per cent of the trial weight). Taken before the settings are
// checked, so that a weight step in grams is judged against the table's trial mass.
void TakeStoredTableUnit(JobRequest& request);

// Whether the figures beyond the correction are worked out: asked for, or needed by a check
// run or a stored table, whose figures are advice.
bool AdviceAsked(const JobRequest& request);

// The same for a job of any size: asked for, or needed by its check run.
bool GeneralAdviceAsked(const JobRequest& request);

} // namespace rotekar::job
