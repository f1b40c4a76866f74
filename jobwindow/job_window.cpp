/*
 * Ties a list of steps, a stack of pages and a row of function-key buttons into one window.
 * steps_, indexed by Step, holds a step's page and what save and calculate do on it; F2 and F9
 * look up the slot of the list's current row and call its function if there is one. The current
 * row drives the stack: ShowStep moves the row, and the row's change brings up the page. Signals
 * from the machine page lead to UpdateSteps, which frees or greys the later steps.
 */
#include "job_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "job_texts.h"
#include "machine_page.h"

namespace rotekar::jobwindow {

namespace {

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// In the order of Step, since the list row, the index in steps_ and the enum's value are one
// number: Step::Report is 4, its row is 4 and it is shown as 5.
constexpr std::array<const char*, StepCount> StepNames{texts::StepMachine, texts::StepRuns,
                                                       texts::StepCorrection, texts::StepCheckRun,
                                                       texts::StepReport};

std::size_t Index(Step step) {
    return static_cast<std::size_t>(step);
}

// The desktop's viewer for the installed manual.
bool OpenInstalledManual() {
    const QString path = QStringLiteral(ROTEKAR_MANUAL_PATH);
    // A missing or unreadable file is refused here, so that F1 can say so in the status line
    // instead of leaving it to the desktop.
    if (!QFileInfo(path).isReadable())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

JobWindow::JobWindow(reg::Register& reg, const QString& registerPath,
                     const DecimalSymbol& decimalSymbol, QWidget* parent)
    : QMainWindow(parent), manualOpener_(OpenInstalledManual) {
    setWindowTitle(Text(texts::WindowTitle));
    setObjectName(QStringLiteral("JobWindow"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* body = new QHBoxLayout;
    stepList_ = new QListWidget(central);
    stepList_->setObjectName(QStringLiteral("StepList"));
    stepList_->setAccessibleName(Text(texts::StepListName));
    for (std::size_t i = 0; i < StepNames.size(); ++i)
        stepList_->addItem(QStringLiteral("%1. %2").arg(i + 1).arg(Text(StepNames[i])));
    stepList_->setMaximumWidth(180);
    body->addWidget(stepList_);
    stack_ = new QStackedWidget(central);
    stack_->setObjectName(QStringLiteral("StepPages"));
    body->addWidget(stack_, 1);
    layout->addLayout(body, 1);

    auto* keys = new QHBoxLayout;
    // Makes a button and a window-wide key that lead to the same slot, so that mouse and keyboard
    // do the same thing.
    const auto button = [&](QPushButton*& member, const char* caption, const char* name,
                            Qt::Key key, void (JobWindow::*click)()) {
        member = new QPushButton(Text(caption), central);
        member->setObjectName(QString::fromLatin1(name));
        member->setAccessibleName(Text(caption));
        keys->addWidget(member);
        connect(member, &QPushButton::clicked, this, click);
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // A held key repeats its press; the step it asks for is done once.
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, click);
    };
    button(helpButton_, texts::HelpButton, "HelpButton", Qt::Key_F1, &JobWindow::HelpClick);
    button(saveButton_, texts::SaveButton, "SaveButton", Qt::Key_F2, &JobWindow::SaveClick);
    button(nextButton_, texts::NextButton, "NextButton", Qt::Key_F5, &JobWindow::NextClick);
    button(calculateButton_, texts::CalculateButton, "CalculateButton", Qt::Key_F9,
           &JobWindow::CalculateClick);
    button(closeButton_, texts::CloseButton, "CloseButton", Qt::Key_F10, &JobWindow::CloseClick);
    layout->addLayout(keys);

    status_ = new QLabel(central);
    status_->setObjectName(QStringLiteral("WindowStatus"));
    status_->setAccessibleName(Text(texts::WindowStatusName));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    auto* registerLine = new QLabel(Text(texts::RegisterLine) + registerPath, central);
    registerLine->setObjectName(QStringLiteral("RegisterLine"));
    registerLine->setAccessibleName(Text(texts::RegisterLineName));
    registerLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(registerLine);
    setCentralWidget(central);

    machinePage_ = new MachinePage(reg, decimalSymbol, stack_);
    steps_[Index(Step::Machine)].page = machinePage_;
    // calculate is left empty, so F9 on this page says there is nothing to calculate until
    // SetStepActions gives it something.
    steps_[Index(Step::Machine)].save = [this] { return machinePage_->Save(); };
    stack_->addWidget(machinePage_);
    connect(machinePage_, &MachinePage::MachineChosen, this, &JobWindow::MachineChosen);
    connect(machinePage_, &MachinePage::MachineCleared, this, &JobWindow::MachineChosen);
    connect(machinePage_, &MachinePage::StoredTableTrimAsked, this,
            &JobWindow::StoredTableTrimAsked);
    connect(stepList_, &QListWidget::currentRowChanged, this,
            &JobWindow::StepListCurrentRowChanged);
    // UpdateSteps asks the machine page for its machine, so it comes after the page is made. Row 0
    // is chosen last, with its signal already connected, and so brings up that page.
    UpdateSteps();
    stepList_->setCurrentRow(0);
    resize(1240, 820);
}

void JobWindow::SetStepPage(Step step, QWidget* page) {
    auto& slot = steps_[Index(step)];
    // The machine page stays, since machinePage_ points to it. The same page given again must stop
    // here too, or it would be deleted below and then put back as a dangling pointer.
    if (step == Step::Machine || page == slot.page)
        return;
    if (slot.page != nullptr) {
        stack_->removeWidget(slot.page);
        delete slot.page;
    }
    slot.page = page;
    if (page != nullptr)
        stack_->addWidget(page);
    UpdateSteps();
}

QWidget* JobWindow::StepPage(Step step) const {
    return steps_[Index(step)].page;
}

void JobWindow::SetStepActions(Step step, std::function<bool()> save,
                               std::function<bool()> calculate) {
    auto& slot = steps_[Index(step)];
    // Saving the machine step stays with MachinePage::Save, set in the constructor; its calculate
    // can be replaced.
    if (step != Step::Machine)
        slot.save = std::move(save);
    slot.calculate = std::move(calculate);
}

Step JobWindow::CurrentStep() const {
    const int row = stepList_->currentRow();
    // The list gives -1 when no row is current; that counts as the machine step, so steps_ is not
    // indexed with a negative number.
    return row < 0 ? Step::Machine : static_cast<Step>(row);
}

bool JobWindow::StepEnabled(Step step) const {
    if (step == Step::Machine)
        return true;
    return steps_[Index(step)].page != nullptr && ChosenMachine().has_value();
}

bool JobWindow::ShowStep(Step step) {
    if (!StepEnabled(step))
        return false;
    stepList_->setCurrentRow(static_cast<int>(step));
    return true;
}

std::optional<std::int64_t> JobWindow::ChosenMachine() const {
    return machinePage_->CurrentMachine();
}

void JobWindow::SetManualOpener(std::function<bool()> opener) {
    // An empty function brings back the installed manual, so HelpClick can call manualOpener_
    // without a check.
    manualOpener_ = opener ? std::move(opener) : std::function<bool()>(OpenInstalledManual);
}

QString JobWindow::StatusText() const {
    return status_->text();
}

void JobWindow::closeEvent(QCloseEvent* event) {
    if (machinePage_->HasUnsavedChanges() && !closeWarned_) {
        closeWarned_ = true;
        Say(Text(texts::UnsavedOnClose));
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void JobWindow::HelpClick() {
    if (manualOpener_())
        Say({});
    else
        Say(Text(texts::ManualNotFound));
}

void JobWindow::SaveClick() {
    Say({});
    // Asking to save takes the close warning back, so changes still unsaved after it stop the next
    // close once more.
    closeWarned_ = false;
    const auto& slot = steps_[Index(CurrentStep())];
    if (!slot.save) {
        Say(Text(texts::NothingToSave));
        return;
    }
    // The page says itself what was saved or why not.
    slot.save();
}

void JobWindow::NextClick() {
    // Steps that cannot be shown are passed over. With a machine chosen and pages put in for
    // Correction (2) and Report (4) alone, F5 goes from 0 to 2, then to 4, then says there is no
    // next step.
    for (int s = static_cast<int>(CurrentStep()) + 1; s < StepCount; ++s)
        if (ShowStep(static_cast<Step>(s))) {
            Say({});
            return;
        }
    Say(Text(texts::NoNextStep));
}

void JobWindow::CalculateClick() {
    Say({});
    const auto& slot = steps_[Index(CurrentStep())];
    if (!slot.calculate) {
        Say(Text(texts::NothingToCalculate));
        return;
    }
    slot.calculate();
}

void JobWindow::CloseClick() {
    close();
}

void JobWindow::StepListCurrentRowChanged(int row) {
    if (row < 0 || row >= StepCount)
        return;
    QWidget* page = steps_[static_cast<std::size_t>(row)].page;
    if (page != nullptr)
        stack_->setCurrentWidget(page);
}

void JobWindow::StoredTableTrimAsked() {
    // Without a chosen machine or a Runs page the request ends here with the reason, and no signal
    // is sent.
    if (!ShowStep(Step::Runs)) {
        Say(Text(texts::ShortJobNeedsRuns));
        return;
    }
    Say({});
    emit ShortJobAsked();
}

void JobWindow::MachineChosen() {
    UpdateSteps();
}

void JobWindow::UpdateSteps() {
    for (int s = 0; s < StepCount; ++s) {
        QListWidgetItem* item = stepList_->item(s);
        const bool enabled = StepEnabled(static_cast<Step>(s));
        item->setFlags(enabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
        // The reason goes to the tooltip and to screen readers alike; an enabled step gets an
        // empty one, which wipes an earlier reason.
        const QString why = enabled ? QString() : Text(texts::StepFollowsMachine);
        item->setToolTip(why);
        item->setData(Qt::AccessibleDescriptionRole, why);
    }
}

void JobWindow::Say(const QString& text) {
    status_->setText(text);
}

} // namespace rotekar::jobwindow
