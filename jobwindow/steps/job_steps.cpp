#include "job_steps.h"

namespace rotekar::jobsteps {

JobSteps::JobSteps(JobSetup setup, QObject* parent, QString decimalSymbol) : QObject(parent) {
    runs_ = new RunsPage(setup, nullptr, decimalSymbol);
    correction_ = new CorrectionPage(
        std::move(setup),
        [this] { return ReadRequest(runs_->Setup(), runs_->Typed(), runs_->DecimalSymbol()); },
        nullptr, decimalSymbol);
    connect(runs_, &RunsPage::readingTyped, correction_, &CorrectionPage::MarkStale);
    connect(runs_, &RunsPage::weightTyped, correction_, &CorrectionPage::MarkStale);
    connect(runs_, &RunsPage::runsChanged, correction_, &CorrectionPage::MarkStale);
}

JobSteps::~JobSteps() {
    // The pages the shell never took into its window.
    if (correction_ && !correction_->parent())
        delete correction_;
    if (runs_ && !runs_->parent())
        delete runs_;
}

std::optional<job::JobRequest> JobSteps::CurrentRequest() const {
    return ReadRequest(runs_->Setup(), runs_->Typed(), runs_->DecimalSymbol()).request;
}

std::vector<std::string> JobSteps::RequestProblems() const {
    return ReadRequest(runs_->Setup(), runs_->Typed(), runs_->DecimalSymbol()).problems;
}

} // namespace rotekar::jobsteps
