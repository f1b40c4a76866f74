// A machine's visits drawn: the vibration before (reference run) and after (last check run)
// of each job, one pair of points a visit, on a scale from 0 to the largest figure.
#pragma once

#include <vector>

#include <QWidget>

#include "register/register_records.h"

namespace rotekar::jobwindow {

class HistoryPlot : public QWidget {
    Q_OBJECT

  public:
    explicit HistoryPlot(QWidget* parent = nullptr);

    void SetVisits(std::vector<reg::VisitRecord> visits);
    const std::vector<reg::VisitRecord>& Visits() const { return visits_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<reg::VisitRecord> visits_;
};

} // namespace rotekar::jobwindow
