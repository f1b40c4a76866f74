// «Пуски»: the reference run and the trial runs typed as the instrument shows them, one row a
// run, an amplitude and a phase per sensor (and speed); each trial run's weights under it with
// the suggested trial mass filled in, and its judgement as soon as it is whole; beside the
// table the polar plot of the runs. Every text is told to the shell as it is typed, so that the
// register keeps it; a refused text stays as typed with its reason beside it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <QWidget>

#include "job_setup.h"
#include "typed_job.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QCheckBox;
class QScrollArea;

namespace rotekar::jobsteps {

class RunsPlot;

class RunsPage : public QWidget {
    Q_OBJECT
  public:
    // `decimalSymbol`: empty for the locale's (a point is always taken as well).
    explicit RunsPage(JobSetup setup, QWidget* parent = nullptr, QString decimalSymbol = {});

    const JobSetup& Setup() const { return setup_; }
    const TypedJob& Typed() const { return typed_; }
    const std::string& DecimalSymbol() const { return decimal_; }
    // Shows a job's texts as they were typed (a restart after a crash); tells the shell nothing.
    void LoadTyped(const TypedJob& typed);

    void AddTrialRun();         // Ctrl+N: the next plane's suggested weight on it
    void RemoveTrialRun();      // Ctrl+Del: the last trial run, while one is left
    void AddWeight(int run);    // Ctrl+G on a trial run (1-based run number)
    void RemoveWeight(int run); // Ctrl+Shift+G: its last weight, while one is left

    // The page's controls, for the shell's focus and for scripted tests. Runs are 1-based (the
    // reference is run 1), readings and weights 0-based.
    QLineEdit* AmplitudeField(int run, int reading) const;
    QLineEdit* PhaseField(int run, int reading) const;
    QLineEdit* WeightField(int run, int weight, FieldKind kind) const;
    QLabel* Message(int run) const;
    QLabel* Judgement(int run) const; // none for the reference
    RunsPlot* Plot() const { return plot_; }

  signals:
    // Run 1-based, sensor and speed 0-based; both texts of the reading as they stand now.
    void readingTyped(int run, int sensor, int speed, const QString& amplitude,
                      const QString& phase);
    void weightTyped(int run, int weight, const QString& plane, const QString& grams,
                     const QString& position, const QString& angle);
    // A trial run or a weight added or removed, or the weights left on switched.
    void runsChanged();
    // Enter on the last phase of the last run: the runs are typed.
    void enterPastLast();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct RunRow {
        std::vector<QLineEdit*> amplitude;
        std::vector<QLineEdit*> phase;
        std::vector<std::array<QLineEdit*, 4>> weights; // plane, grams, position, angle
        QLabel* message = nullptr;
        QLabel* judgement = nullptr;
    };

    void Rebuild();
    QLineEdit* NewField(const QString& name, const std::string& text, int width);
    void ReadingEdited(int run, int reading);
    void WeightEdited(int run, int weight);
    void ShowRun(int run); // the run's marks and message
    void ShowJudgements();
    void ShowPlot();
    int RunOfFocus() const;

    JobSetup setup_;
    std::string decimal_;
    TypedJob typed_;
    QScrollArea* scroll_ = nullptr;
    QWidget* form_ = nullptr;
    QCheckBox* leftOn_ = nullptr;
    RunsPlot* plot_ = nullptr;
    std::vector<RunRow> rows_;
    std::vector<QLineEdit*> enterOrder_;
};

} // namespace rotekar::jobsteps
