// The job window's shell: its title, the five steps in order with those after the machine
// disabled and saying why until a page is put in and a machine is chosen; the function keys
// printed on their buttons and doing their work (F1 the manual, F2 the page's save, F5 the
// next step, F9 the page's calculation, F10 closing); every control named for a screen reader.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "job_texts.h"
#include "job_window_fixture.h"
#include "register/machines.h"

using namespace rotekar;
using namespace rotekar::jobwindow;
using rotekar::jobwindow::test::Value;
namespace test = rotekar::jobwindow::test;
using rotekar::jobwindow::test::WindowOnRegister;

namespace {

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

reg::MachineRecord Fan() {
    reg::MachineRecord m;
    m.name = "Вентилятор";
    return m;
}

} // namespace

class JobWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void ShowsTheStepsAndTheKeys();
    void AStepFollowsTheMachineAndItsPage();
    void FunctionKeysDoTheirWork();
    void F1OpensTheManualOrSaysWhyNot();
    void F10Closes();
    void F10KeepsAnUnsavedCardOnce();
    void EveryControlHasAnAccessibleName();
};

void JobWindowTest::ShowsTheStepsAndTheKeys() {
    WindowOnRegister w;
    w.Open();
    QVERIFY(w.window->windowTitle().contains(QStringLiteral("Тримон")));
    auto* steps = w.Find<QListWidget>("StepList");
    const QStringList names{Text(texts::StepMachine), Text(texts::StepRuns),
                            Text(texts::StepCorrection), Text(texts::StepCheckRun),
                            Text(texts::StepReport)};
    QCOMPARE(steps->count(), names.size());
    for (int s = 0; s < steps->count(); ++s) {
        QVERIFY(steps->item(s)->text().endsWith(names[s]));
        const bool enabled = s == 0;
        QCOMPARE(bool(steps->item(s)->flags() & Qt::ItemIsEnabled), enabled);
        QCOMPARE(steps->item(s)->toolTip(), enabled ? QString() : Text(texts::StepFollowsMachine));
    }
    for (const auto& [name, caption] :
         {std::pair{"HelpButton", texts::HelpButton}, std::pair{"SaveButton", texts::SaveButton},
          std::pair{"NextButton", texts::NextButton},
          std::pair{"CalculateButton", texts::CalculateButton},
          std::pair{"CloseButton", texts::CloseButton}}) {
        const QString text = w.Find<QPushButton>(name)->text();
        QCOMPARE(text, Text(caption));
        QVERIFY2(text.startsWith(QLatin1Char('F')), qPrintable(text));
    }
    QCOMPARE(w.window->CurrentStep(), Step::Machine);
    QVERIFY(w.Find<QLabel>("RegisterLine")->text().contains(w.folder.path()));
}

void JobWindowTest::AStepFollowsTheMachineAndItsPage() {
    WindowOnRegister w;
    const std::int64_t fan = Value(reg::AddMachine(w.reg, Fan()));
    w.Open();
    auto* steps = w.Find<QListWidget>("StepList");
    // A page without a machine: still disabled.
    auto* runs = new QLabel(QStringLiteral("runs"));
    w.window->SetStepPage(Step::Runs, runs);
    QCOMPARE(w.window->StepPage(Step::Runs), static_cast<QWidget*>(runs));
    QVERIFY(!w.window->StepEnabled(Step::Runs));
    QVERIFY(!w.window->ShowStep(Step::Runs));
    QCOMPARE(w.window->CurrentStep(), Step::Machine);
    // A machine without a page: the steps without pages stay disabled.
    QVERIFY(w.window->Machine()->ChooseMachine(fan));
    QVERIFY(w.window->StepEnabled(Step::Runs));
    QVERIFY(bool(steps->item(1)->flags() & Qt::ItemIsEnabled));
    QCOMPARE(steps->item(1)->toolTip(), QString());
    for (const Step s : {Step::Correction, Step::CheckRun, Step::Report}) {
        QVERIFY(!w.window->StepEnabled(s));
        QCOMPARE(steps->item(static_cast<int>(s))->toolTip(), Text(texts::StepFollowsMachine));
    }
    QVERIFY(w.window->ShowStep(Step::Runs));
    QCOMPARE(w.Find<QStackedWidget>("StepPages")->currentWidget(), static_cast<QWidget*>(runs));
    // A new machine's card: the job has no machine until it is saved.
    QVERIFY(w.window->ShowStep(Step::Machine));
    w.window->Machine()->NewMachine();
    QVERIFY(!w.window->StepEnabled(Step::Runs));
    QCOMPARE(steps->item(1)->toolTip(), Text(texts::StepFollowsMachine));
    QVERIFY(w.window->Machine()->ChooseMachine(fan));
    // A page put in again replaces the first.
    QPointer<QLabel> old = runs;
    w.window->SetStepPage(Step::Runs, new QLabel(QStringLiteral("runs 2")));
    QVERIFY(old.isNull());
}

void JobWindowTest::FunctionKeysDoTheirWork() {
    WindowOnRegister w;
    const std::int64_t fan = Value(reg::AddMachine(w.reg, Fan()));
    w.Open();
    int saved = 0, calculated = 0;
    w.window->SetStepPage(Step::Correction, new QLabel(QStringLiteral("correction")));
    w.window->SetStepActions(
        Step::Correction, [&saved] { return ++saved > 0; },
        [&calculated] { return ++calculated > 0; });
    QWidget* focus = w.Find("SearchEdit");
    focus->setFocus();

    // On the machine with nothing chosen: F5 finds no step to go to, F9 nothing to calculate.
    QTest::keyClick(focus, Qt::Key_F5);
    QCOMPARE(w.window->StatusText(), Text(texts::NoNextStep));
    QTest::keyClick(focus, Qt::Key_F9);
    QCOMPARE(w.window->StatusText(), Text(texts::NothingToCalculate));
    // F2 on the machine page saves the card: an empty one says why not.
    w.window->Machine()->NewMachine();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCOMPARE(w.window->Machine()->StatusText(), Text(texts::FixFields));

    QVERIFY(w.window->Machine()->ChooseMachine(fan));
    // F5 skips the disabled Пуски to the next step that has a page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(w.window->CurrentStep(), Step::Correction);
    QTest::keyClick(w.window.get(), Qt::Key_F2);
    QTest::keyClick(w.window.get(), Qt::Key_F9);
    QCOMPARE(saved, 1);
    QCOMPARE(calculated, 1);
    QTest::keyClick(w.window.get(), Qt::Key_F5);
    QCOMPARE(w.window->CurrentStep(), Step::Correction);
    QCOMPARE(w.window->StatusText(), Text(texts::NoNextStep));
    // The buttons do what their keys do.
    QTest::mouseClick(w.Find("CalculateButton"), Qt::LeftButton);
    QCOMPARE(calculated, 2);
}

void JobWindowTest::F1OpensTheManualOrSaysWhyNot() {
    WindowOnRegister w;
    w.Open();
    int opened = 0;
    bool found = true;
    w.window->SetManualOpener([&] {
        ++opened;
        return found;
    });
    QTest::keyClick(w.window.get(), Qt::Key_F1);
    QCOMPARE(opened, 1);
    QCOMPARE(w.window->StatusText(), QString());
    found = false;
    QTest::keyClick(w.window.get(), Qt::Key_F1);
    QCOMPARE(opened, 2);
    QCOMPARE(w.window->StatusText(), Text(texts::ManualNotFound));
}

void JobWindowTest::F10Closes() {
    WindowOnRegister w;
    w.Open();
    QTest::keyClick(w.Find("SearchEdit"), Qt::Key_F10);
    QVERIFY(!w.window->isVisible());
}

void JobWindowTest::F10KeepsAnUnsavedCardOnce() {
    WindowOnRegister w;
    w.Open();
    w.window->Machine()->NewMachine();
    test::Type(QApplication::focusWidget(), QStringLiteral("Насос"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY(w.window->isVisible());
    QCOMPARE(w.window->StatusText(), Text(texts::UnsavedOnClose));
    QCOMPARE(w.Find<QLineEdit>("NameEdit")->text(), QStringLiteral("Насос"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY(!w.window->isVisible());
}

void JobWindowTest::EveryControlHasAnAccessibleName() {
    WindowOnRegister w;
    w.Open();
    int controls = 0;
    for (QWidget* widget : w.window->findChildren<QWidget*>()) {
        // The parts a spin box, a combo box or a table is built of (its headers) are named by
        // it.
        if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) ||
            qobject_cast<QComboBox*>(widget->parentWidget()) ||
            qobject_cast<QAbstractItemView*>(widget->parentWidget()))
            continue;
        const bool control = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QAbstractSpinBox*>(widget) ||
                             qobject_cast<QPushButton*>(widget) ||
                             qobject_cast<QAbstractItemView*>(widget);
        if (!control)
            continue;
        ++controls;
        QVERIFY2(!widget->accessibleName().isEmpty(),
                 qPrintable(widget->objectName() + QLatin1Char(' ') +
                            widget->metaObject()->className()));
    }
    // The list, the search, the card's fields, the planes' 24, the buttons.
    QVERIFY(controls > 40);
}

QTEST_MAIN(JobWindowTest)
#include "tst_job_window.moc"
