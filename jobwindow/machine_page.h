// The job's first step: the register's machines with a search that follows the typing, and
// the card of the chosen or a new machine (name, place, customer; rotor; planes with radius,
// positions and the suggested trial mass; sensors; speeds; the instrument's phase sense and
// the rotation). F2 saves the card to the register; a field that will not do keeps its text
// and says why beside it. The card shows the machine's history and, when its jobs stored an
// influence table, offers the trim on it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QWidget>

#include "decimal_number.h"
#include "machine_fields.h"
#include "register/register_file.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace rotekar::jobwindow {

class HistoryPlot;

class MachinePage : public QWidget {
    Q_OBJECT

  public:
    MachinePage(reg::Register& reg, const DecimalSymbol& decimalSymbol, QWidget* parent = nullptr);

    // The card to the register; false, with the reasons shown, when it was not saved.
    bool Save();
    // An empty card for a new machine (the list's choice is kept).
    void NewMachine();
    // The machine `id` in the card; false when unsaved changes were kept (said on the page:
    // the same choice again gives them up).
    bool ChooseMachine(std::int64_t id);

    // The machine in the card, once saved or chosen.
    std::optional<std::int64_t> CurrentMachine() const { return current_; }
    // The trial mass of each plane as the card has it (suggested or typed), grams.
    std::array<std::optional<double>, reg::MostPlanes> TrialMasses() const;
    // The newest influence table of the machine's jobs, when it has one.
    const std::optional<reg::StoredTable>& StoredTable() const { return storedTable_; }
    // The card's texts as typed.
    MachineTexts CurrentTexts() const;
    // The reason shown beside a field, empty when none.
    QString ProblemOf(FieldId field) const;
    QString StatusText() const;
    // The card was changed since it was saved or shown.
    bool HasUnsavedChanges() const { return dirty_; }

  signals:
    void MachineChosen(qint64 id);
    // The card is a new machine's, not yet saved: the job has no machine.
    void MachineCleared();
    // «Доводка по сохранённой таблице» asked for on StoredTable().
    void StoredTableTrimAsked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct FieldControls {
        FieldId field;
        QLineEdit* edit = nullptr;
        QLabel* problem = nullptr;
    };
    struct PlaneRow {
        QLabel* title = nullptr;
        QLineEdit* radius = nullptr;
        QLineEdit* positions = nullptr;
        QLineEdit* trial = nullptr;
        QLabel* suggestion = nullptr;
        QLabel* problem = nullptr;
    };

    void SearchTextChanged();
    void MachineListActivated(int row);
    void NewMachineClick();
    void PlaneCountValueChanged(int count);
    void CardEdited();
    void UpdateSuggestions();
    void ReloadList();
    void ShowTexts(const MachineTexts& texts);
    void ShowHistory();
    void ClearProblems();
    QLabel* ProblemLabel(FieldId field) const;
    QLineEdit* EditOf(FieldId field) const;
    bool UnsavedChangesKept(std::optional<std::int64_t> next);
    void Say(const QString& text);

    reg::Register& reg_;
    DecimalSymbol decimalSymbol_;

    QLineEdit* search_ = nullptr;
    QTableWidget* machineList_ = nullptr;
    QPushButton* newMachine_ = nullptr;

    QLabel* cardTitle_ = nullptr;
    std::vector<FieldControls> fields_;
    QSpinBox* planeCount_ = nullptr;
    std::array<PlaneRow, reg::MostPlanes> planes_;
    QComboBox* phaseSense_ = nullptr;
    QComboBox* rotation_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QLabel* status_ = nullptr;

    QTableWidget* history_ = nullptr;
    HistoryPlot* plot_ = nullptr;
    QLabel* trimText_ = nullptr;
    QPushButton* trimButton_ = nullptr;

    std::vector<std::pair<FieldId, QString>> shownProblems_;
    std::vector<reg::MachineSummary> machines_;
    std::optional<std::int64_t> current_;
    std::optional<reg::StoredTable> storedTable_;
    std::array<bool, reg::MostPlanes> trialTyped_{};
    bool loading_ = false;
    bool dirty_ = false;
    // The choice asked for while the card had unsaved changes: asked again, it gives them up.
    std::optional<std::optional<std::int64_t>> warnedChoice_;
};

} // namespace rotekar::jobwindow
