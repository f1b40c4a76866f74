// The job window: the job's steps as pages in a stack beside the list of steps, the function
// keys on their buttons (F1 the manual, F2 save, F5 the next step, F9 calculate, F10 close).
// The machine page is the window's own; the other steps' pages are put in from outside
// (SetStepPage) with what F2 and F9 do on them (SetStepActions). A step without a page, or
// any step after the machine before a machine is chosen, is shown disabled with the reason.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <QMainWindow>
#include <QString>

#include "decimal_number.h"
#include "register/register_file.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace rotekar::jobwindow {

class MachinePage;

enum class Step { Machine, Runs, Correction, CheckRun, Report };
inline constexpr int StepCount = 5;

class JobWindow : public QMainWindow {
    Q_OBJECT

  public:
    // `reg` outlives the window.
    JobWindow(reg::Register& reg, const QString& registerPath, const DecimalSymbol& decimalSymbol,
              QWidget* parent = nullptr);

    // Puts `page` in `step` (the window takes it; a page put there before is deleted).
    void SetStepPage(Step step, QWidget* page);
    QWidget* StepPage(Step step) const;
    // What F2 and F9 do on `step`'s page: true when done; an empty function, nothing to do.
    void SetStepActions(Step step, std::function<bool()> save, std::function<bool()> calculate);

    Step CurrentStep() const;
    bool StepEnabled(Step step) const;
    // False, and nothing changes, for a disabled step.
    bool ShowStep(Step step);

    MachinePage* Machine() const { return machinePage_; }
    // The machine the job is for: the one saved or chosen on the machine page.
    std::optional<std::int64_t> ChosenMachine() const;

    // How F1 opens the manual (tests put their own); true when a viewer started.
    void SetManualOpener(std::function<bool()> opener);
    // The line under the buttons: what the last key did, or why it did nothing.
    QString StatusText() const;

  signals:
    // The short job asked for on the machine's stored table (MachinePage::StoredTable()), with
    // the Пуски step shown; its page carries it on.
    void ShortJobAsked();

  protected:
    // With unsaved changes on the machine's card the first close only says so; a second
    // one closes.
    void closeEvent(QCloseEvent* event) override;

  private:
    void HelpClick();
    void StoredTableTrimAsked();
    void SaveClick();
    void NextClick();
    void CalculateClick();
    void CloseClick();
    void StepListCurrentRowChanged(int row);
    void MachineChosen();
    void UpdateSteps();
    void Say(const QString& text);

    struct StepSlot {
        QWidget* page = nullptr;
        std::function<bool()> save;
        std::function<bool()> calculate;
    };

    MachinePage* machinePage_ = nullptr;
    QListWidget* stepList_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLabel* status_ = nullptr;
    std::array<StepSlot, StepCount> steps_;
    std::function<bool()> manualOpener_;
    bool closeWarned_ = false;
};

} // namespace rotekar::jobwindow
