// The job's step pages together, as the shell takes them: «Пуски» and «Коррекция» on one set
// of typed texts, the request they make (the members rotekar-calc --jsonl reads, for the job
// file and the report), and the typed texts to store and to load back after a restart.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "correction_page.h"
#include "job/job_request.h"
#include "job_setup.h"
#include "runs_page.h"
#include "typed_job.h"

namespace rotekar::jobsteps {

class JobSteps : public QObject {
    Q_OBJECT
  public:
    // `decimalSymbol`: empty for the locale's. The pages have no parent until the shell puts
    // them in its window; those it never takes go with this object.
    explicit JobSteps(JobSetup setup, QObject* parent = nullptr, QString decimalSymbol = {});
    ~JobSteps() override;

    RunsPage* Runs() const { return runs_; }
    CorrectionPage* Correction() const { return correction_; }

    // The request of the job as typed; none while something is missing or refused, and then
    // RequestProblems says what, in Russian.
    std::optional<job::JobRequest> CurrentRequest() const;
    std::vector<std::string> RequestProblems() const;

    const TypedJob& Typed() const { return runs_->Typed(); }
    void LoadTyped(const TypedJob& typed) { runs_->LoadTyped(typed); }

  private:
    QPointer<RunsPage> runs_;
    QPointer<CorrectionPage> correction_;
};

} // namespace rotekar::jobsteps
