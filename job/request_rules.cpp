/*
 * Checks which members of a request may stand together and derives what it asks for.
 * RequestProblems gathers every broken rule instead of stopping at the first. It reads trialGrams,
 * which TakeStoredTableUnit rewrites, so the order of the two calls can change the answer.
 */
#include "job/request_rules.h"

namespace rotekar::job {

std::vector<RequestProblem> RequestProblems(const JobRequest& request) {
    std::vector<RequestProblem> problems;
    if (request.general && (request.runOne || request.storedTable || request.settings.trialGrams))
        problems.push_back(RequestProblem::GeneralWithThreePlaneMembers);
    const bool grams = request.settings.trialGrams.has_value();
    // Run 1 and the table are needed together: having both or neither passes, one alone is a
    // problem.
    if (request.runOne.has_value() != request.storedTable.has_value())
        problems.push_back(RequestProblem::TrimIncomplete);
    const bool checkRun = request.checkRun || (request.general && request.general->checkRun);
    if (request.fitted && !checkRun)
        problems.push_back(RequestProblem::FittedWithoutCheckRun);
    // A job of any size counts its pieces in grams without a trial mass.
    if (request.fitted && !grams && !request.general)
        problems.push_back(RequestProblem::FittedWithoutTrialMass);
    if ((request.rotor && !request.checkRun) ||
        (request.general && request.general->rotor && !request.general->checkRun))
        problems.push_back(RequestProblem::RotorWithoutCheckRun);
    if (request.rotor && !grams)
        problems.push_back(RequestProblem::RotorWithoutTrialMass);
    return problems;
}

bool OnStoredTable(const JobRequest& request) {
    return request.runOne.has_value();
}

void TakeStoredTableUnit(JobRequest& request) {
    if (!request.storedTable)
        return;
    // The table's unit decides, so a trial mass set earlier is dropped: a per-gram table puts its
    // own in place, a per-percent one leaves none.
    request.settings.trialGrams.reset();
    if (request.storedTable->perGram)
        request.settings.trialGrams = request.storedTable->table.trialMass;
}

bool AdviceAsked(const JobRequest& request) {
    return request.advice || request.checkRun || request.storedTable;
}

// A general job keeps its check run in its own member, which AdviceAsked does not look at.
bool GeneralAdviceAsked(const JobRequest& request) {
    return request.general && (request.advice || request.general->checkRun);
}

} // namespace rotekar::job
