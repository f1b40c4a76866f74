// «Коррекция»: F9 runs the job (job/run_job.h) on the request the runs make, and shows per
// plane the weight in grams and its angle, the pieces on the positions, the rotor's scale as
// the report draws it, and the spread in words. A request that cannot be calculated is refused
// with the reasons in Russian; nothing typed is touched.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "job/run_job.h"
#include "job_setup.h"
#include "typed_job.h"

class QLabel;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;

namespace rotekar::jobsteps {

class RotorView;

class CorrectionPage : public QWidget {
    Q_OBJECT
  public:
    using RequestSource = std::function<RequestReadout()>;
    CorrectionPage(JobSetup setup, RequestSource source, QWidget* parent = nullptr,
                   QString decimalSymbol = {});

    // F9: calculates on the request as it stands now.
    void Calculate();
    // The typing changed after a calculation: the figures shown no longer hold.
    void MarkStale();

    // The last calculation, when it gave a correction.
    const std::optional<job::JobRun>& Run() const { return run_; }
    QLabel* Status() const { return status_; }
    // Per plane (1-based) the weight's line, the pieces, the spread and the drawing; none
    // before a correction.
    QLabel* WeightText(int plane) const;
    QLabel* PiecesText(int plane) const;
    QLabel* SpreadText(int plane) const;
    RotorView* Drawing(int plane) const;

  signals:
    void calculated(bool withCorrection);

  private:
    struct PlaneFields {
        QLabel* weight = nullptr;
        QLabel* pieces = nullptr;
        QLabel* spread = nullptr;
        RotorView* drawing = nullptr;
    };
    void ShowRefusal(const std::vector<std::string>& reasons);
    void ShowCorrection();
    void ClearPlanes();

    JobSetup setup_;
    RequestSource source_;
    std::string decimal_;
    std::optional<job::JobRun> run_;
    std::optional<job::JobRequest> request_;
    QLabel* status_ = nullptr;
    QLabel* conditioning_ = nullptr;
    QVBoxLayout* planesBox_ = nullptr;
    QWidget* planesContent_ = nullptr; // the planes of the last calculation
    void SetPlanes(QWidget* content);
    std::vector<PlaneFields> planes_;
};

} // namespace rotekar::jobsteps
