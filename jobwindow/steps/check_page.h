// «Контрольный пуск»: the run with the correction weights on, typed as the runs are; F9 judges
// it (job/run_job.h) and shows the conclusion and what to do in words, per plane the residual
// unbalance against its share of the tolerance, the pieces to keep and to add, drawn on the
// rotor's scale as the report draws it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "correction_page.h"
#include "job/run_job.h"
#include "job_setup.h"
#include "typed_job.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace rotekar::jobsteps {

class RotorView;

class CheckPage : public QWidget {
    Q_OBJECT
  public:
    // `source`: the whole job's request, this page's texts included.
    CheckPage(JobSetup setup, CorrectionPage::RequestSource source, QWidget* parent = nullptr,
              QString decimalSymbol = {});

    const std::vector<TypedReading>& Texts() const { return texts_; }
    void LoadTexts(const std::vector<TypedReading>& texts); // tells the shell nothing

    void Judge(); // F9

    QLineEdit* AmplitudeField(int reading) const {
        return amplitude_.at(static_cast<std::size_t>(reading));
    }
    QLineEdit* PhaseField(int reading) const {
        return phase_.at(static_cast<std::size_t>(reading));
    }
    QLabel* Message() const { return message_; }
    QLabel* Conclusion() const { return conclusion_; }
    QLabel* ResidualText(int plane) const;
    QLabel* PiecesText(int plane) const;
    RotorView* Drawing(int plane) const;
    const std::optional<job::JobRun>& Run() const { return run_; }

  signals:
    // Sensor and speed 0-based; both texts of the reading as they stand now.
    void checkReadingTyped(int sensor, int speed, const QString& amplitude, const QString& phase);
    void judged(bool withConclusion);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct PlaneFields {
        QLabel* residual = nullptr;
        QLabel* pieces = nullptr;
        RotorView* drawing = nullptr;
    };
    void Edited(int reading);
    void ShowMarks();
    void ShowConclusion(const job::JobRequest& request);

    JobSetup setup_;
    CorrectionPage::RequestSource source_;
    std::string decimal_;
    std::vector<TypedReading> texts_;
    std::vector<QLineEdit*> amplitude_;
    std::vector<QLineEdit*> phase_;
    QLabel* message_ = nullptr;
    QLabel* conclusion_ = nullptr;
    QVBoxLayout* planesBox_ = nullptr;
    QWidget* planesContent_ = nullptr; // the planes of the last calculation
    void SetPlanes(QWidget* content);
    std::vector<PlaneFields> planes_;
    std::optional<job::JobRun> run_;
};

} // namespace rotekar::jobsteps
