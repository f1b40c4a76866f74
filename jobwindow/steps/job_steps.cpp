/*
 * Builds the three pages and joins their typed texts into one job. The correction and check pages
 * share one source that rereads the texts at each call, so they work on the same request that
 * CurrentRequest gives.
 */
#include "job_steps.h"

namespace rotekar::jobsteps {

JobSteps::JobSteps(JobSetup setup, QObject* parent, QString decimalSymbol) : QObject(parent) {
    runs_ = new RunsPage(setup, nullptr, decimalSymbol);
    const auto source = [this] {
        return ReadRequest(runs_->Setup(), Typed(), runs_->DecimalSymbol());
    };
    correction_ = new CorrectionPage(setup, source, nullptr, decimalSymbol);
    // Last use of setup, so only here may it be moved from.
    check_ = new CheckPage(std::move(setup), source, nullptr, decimalSymbol);
    connect(runs_, &RunsPage::readingTyped, correction_, &CorrectionPage::MarkStale);
    connect(runs_, &RunsPage::weightTyped, correction_, &CorrectionPage::MarkStale);
    connect(runs_, &RunsPage::runsChanged, correction_, &CorrectionPage::MarkStale);
}

// A page with a parent is left to that parent, and one already destroyed reads as null through its
// QPointer.
JobSteps::~JobSteps() {
    // The pages the shell never took into its window.
    for (QWidget* page : {static_cast<QWidget*>(check_), static_cast<QWidget*>(correction_),
                          static_cast<QWidget*>(runs_)})
        if (page && !page->parent())
            delete page;
}

// The check run's texts come from the check page alone.
TypedJob JobSteps::Typed() const {
    TypedJob typed = runs_->Typed();
    typed.checkRun = check_->Texts();
    return typed;
}

void JobSteps::LoadTyped(const TypedJob& typed) {
    runs_->LoadTyped(typed);
    check_->LoadTexts(typed.checkRun);
}

std::optional<job::JobRequest> JobSteps::CurrentRequest() const {
    return ReadRequest(runs_->Setup(), Typed(), runs_->DecimalSymbol()).request;
}

std::vector<std::string> JobSteps::RequestProblems() const {
    return ReadRequest(runs_->Setup(), Typed(), runs_->DecimalSymbol()).problems;
}

} // namespace rotekar::jobsteps
