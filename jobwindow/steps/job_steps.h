// The job's step pages together, as the shell takes them: «Пуски», «Коррекция» and
// «Контрольный пуск» on one set
// of typed texts, the request they make (the members rotekar-calc --jsonl reads, for the job
// file and the report), and the typed texts to store and to load back after a restart.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "check_page.h"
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
    CheckPage* Check() const { return check_; }

    // The request of the job as typed; none while something is missing or refused, and then
    // RequestProblems says what, in Russian.
    std::optional<job::JobRequest> CurrentRequest() const;
    std::vector<std::string> RequestProblems() const;

    // Every text typed on the pages, the check run's included.
    TypedJob Typed() const;
    void LoadTyped(const TypedJob& typed);

  private:
    QPointer<RunsPage> runs_;
    QPointer<CorrectionPage> correction_;
    QPointer<CheckPage> check_;
};

} // namespace rotekar::jobsteps
