// The polar plot of the runs beside the table: per reading (sensor, and speed) the vibration of
// every run typed so far, one colour a sensor, the trial runs joined to the reference by the
// change their weights made. It follows the typing: the page hands it the readings after each
// key.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

namespace rotekar::jobsteps {

struct PlotRun {
    int number = 1;                                            // 1-based; the reference is run 1
    std::vector<std::optional<std::complex<double>>> readings; // a reading typed whole, or none
};

class RunsPlot : public QWidget {
    Q_OBJECT
  public:
    explicit RunsPlot(QWidget* parent = nullptr);

    // `sensors`: the sensor of each reading (its colour) and the legend's names.
    void SetRuns(std::vector<int> readingSensor, std::vector<QString> sensorNames,
                 std::vector<PlotRun> runs);
    // How many points the plot draws (for the tests: it follows the typing).
    int PointCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<int> readingSensor_;
    std::vector<QString> sensorNames_;
    std::vector<PlotRun> runs_;
};

// The colour of sensor `sensor` (0-based): eight apart, then again.
QColor SensorColour(int sensor);

} // namespace rotekar::jobsteps
