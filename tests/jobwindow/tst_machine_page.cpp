// The machine page driven by keys as a technician drives it: a machine added field by field
// with Enter, saved with F2 and found in the register's rows; the list narrowed as the search
// is typed; a machine changed and saved again; a refused field keeping its text and saying
// why beside it, with nothing written; the history and the stored table of an imported job.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "job_texts.h"
#include "job_window_fixture.h"
#include "register/job_import.h"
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

// Builds a record in memory with the three texts that the search looks through. It gets its id
// when AddMachine stores it.
reg::MachineRecord Machine(const char* name, const char* place, const char* customer) {
    reg::MachineRecord m;
    m.name = name;
    m.place = place;
    m.customer = customer;
    return m;
}

// Types into the control that has the focus, then Enter to the next one.
void TypeAndEnter(const QString& text) {
    // The target is whatever has the focus, so a run of these calls also tests the order in which
    // Enter walks the card; one field out of place would put the later texts into the wrong
    // controls.
    QWidget* focus = QApplication::focusWidget();
    // On failure this returns from the helper, not from the test that called it, which goes on
    // with the failure recorded.
    QVERIFY(focus != nullptr);
    // An empty text leaves the control as it stands and just moves on, which is how the tests
    // accept a suggested value.
    if (!text.isEmpty())
        test::Type(focus, text);
    QTest::keyClick(focus, Qt::Key_Return);
}

} // namespace

// QtTest runs each private slot as a test of its own. Each test, and each row of a table, opens
// its own window on its own scratch register, so none depends on what another has stored.
class MachinePageTest : public QObject {
    Q_OBJECT

  private slots:
    void AddsAMachineTypedByKeys();
    void NarrowsTheListAsTheSearchIsTyped();
    void SavesAChangedMachine();
    // QtTest pairs this with the slot of the same name without `_data` and runs that slot once for
    // each row added here.
    void ARefusedFieldKeepsItsTextAndSaysWhy_data();
    void ARefusedFieldKeepsItsTextAndSaysWhy();
    void ShowsTheHistoryAndOffersTheStoredTable();
    void KeepsUnsavedChangesUntilAskedTwice();
};

// The whole path of a new machine without a mouse: the card is filled in focus order, saved, then
// read back from the register and not just from the controls. The focus is checked at several
// points along the way, so that a wrong order shows up close to where it happens.
void MachinePageTest::AddsAMachineTypedByKeys() {
    WindowOnRegister w;
    w.Open();
    QTest::keyClick(w.Find("NewMachineButton"), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), w.Find("NameEdit"));
    TypeAndEnter(QStringLiteral("Вентилятор ВД-10"));
    QCOMPARE(QApplication::focusWidget(), w.Find("PlaceEdit"));
    TypeAndEnter(QStringLiteral("Цех 4"));
    TypeAndEnter(QStringLiteral("Завод «Прогресс»"));
    TypeAndEnter(QStringLiteral("400"));
    TypeAndEnter(QStringLiteral("3000"));
    TypeAndEnter(QStringLiteral("2,5"));
    // Two planes: the spin box's Up.
    QCOMPARE(QApplication::focusWidget(), w.Find("PlaneCountSpin"));
    // One step up is enough, as the two planes read back at the end show. The fields of plane 2
    // are then part of the Enter order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    TypeAndEnter({});
    QCOMPARE(QApplication::focusWidget(), w.Find("Plane1RadiusEdit"));
    TypeAndEnter(QStringLiteral("200"));
    TypeAndEnter(QStringLiteral("12"));
    // The manual's trial mass for 400 kg, 3000 rpm, 200 mm stands in the field already.
    QCOMPARE(w.Find<QLineEdit>("Plane1TrialEdit")->text(), QStringLiteral("19,9"));
    // Enter with nothing typed keeps the suggested 19,9 as this plane's trial mass.
    TypeAndEnter({});
    TypeAndEnter(QStringLiteral("400"));
    TypeAndEnter(QStringLiteral("8"));
    // A trial mass of its own for plane 2.
    QCOMPARE(w.Find<QLineEdit>("Plane2TrialEdit")->text(), QStringLiteral("9,9"));
    // Selects the suggestion first, so that 15 replaces "9,9" and is not added to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    TypeAndEnter(QStringLiteral("15"));
    QCOMPARE(QApplication::focusWidget(), w.Find("SensorsEdit"));
    TypeAndEnter(QStringLiteral("1 верт.; 2 верт."));
    TypeAndEnter(QStringLiteral("3000"));
    QCOMPARE(QApplication::focusWidget(), w.Find("PhaseSenseCombo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // запаздывание
    // Leaves the choice made and goes on to the rotation box, where the next two keys land.
    TypeAndEnter({});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // против часовой
    // Saves from inside the last box, without an Enter to leave it first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);

    QCOMPARE(w.window->Machine()->StatusText(), Text(texts::Saved));
    // Two layers: Value throws if the register reports an error, and the optional left over says
    // whether such a machine was found.
    const auto id = Value(reg::FindMachine(w.reg, "Вентилятор ВД-10", "Цех 4"));
    QVERIFY(id.has_value());
    QCOMPARE(w.window->ChosenMachine(), id);
    const auto m = Value(reg::ReadMachine(w.reg, *id));
    QCOMPARE(m.customer, std::string("Завод «Прогресс»"));
    // The optional is written out so that both sides of QCOMPARE have the same type.
    QCOMPARE(m.rotorMassKg, std::optional<double>(400));
    QCOMPARE(m.speedRpm, std::optional<double>(3000));
    QCOMPARE(m.gradeMmPerS, std::optional<double>(2.5));
    QCOMPARE(m.planes.size(), std::size_t(2));
    QCOMPARE(m.planes[0].radiusMm, std::optional<double>(200));
    QCOMPARE(m.planes[0].positions, std::optional<int>(12));
    QCOMPARE(m.planes[1].radiusMm, std::optional<double>(400));
    QCOMPARE(m.planes[1].positions, std::optional<int>(8));
    // The outer parentheses keep the comma in the braces from being taken for one between macro
    // arguments.
    QCOMPARE(m.sensors, (std::vector<std::string>{"1 верт.", "2 верт."}));
    // With braces this is one element of value 3000; with parentheses it would be a vector of 3000
    // zeros.
    QCOMPARE(m.speedsRpm, std::vector<double>{3000});
    QCOMPARE(m.phaseSense, std::optional(reg::PhaseSense::Lag));
    QCOMPARE(m.rotation, std::optional(reg::Rotation::CounterClockwise));
    const auto trial = w.window->Machine()->TrialMasses();
    // The kept suggestion is the rounded figure that stood in the field, 19.9, and not the 19.879
    // that the rule works out.
    QVERIFY(trial[0] && std::abs(*trial[0] - 19.9) < 1e-9);
    QCOMPARE(trial[1], std::optional<double>(15));
    // The list shows it, chosen.
    auto* list = w.Find<QTableWidget>("MachineList");
    // The list has taken in the new machine by itself, with no reopening or search in between.
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->item(0, 0)->text(), QStringLiteral("Вентилятор ВД-10"));
}

void MachinePageTest::NarrowsTheListAsTheSearchIsTyped() {
    WindowOnRegister w;
    // These two differ in place alone, so they show that the list keeps both and that a search by
    // place can tell them apart.
    Value(reg::AddMachine(w.reg, Machine("Дымосос ДН-17", "Котельная № 3", "Теплосеть")));
    Value(reg::AddMachine(w.reg, Machine("Дымосос ДН-17", "Котельная № 5", "Теплосеть")));
    Value(reg::AddMachine(w.reg, Machine("Насос Д-320", "Насосная", "Водоканал")));
    Value(reg::AddMachine(w.reg, Machine("Вентилятор", "Цех 4", "Котлозавод")));
    w.Open();
    auto* search = w.Find<QLineEdit>("SearchEdit");
    auto* list = w.Find<QTableWidget>("MachineList");
    QCOMPARE(list->rowCount(), 4);
    struct Case {
        QString typed;
        QStringList names; // in the list's order: by name, then place
    };
    // A search matches a part of the name, the place or the customer, whatever the case of its
    // letters. "КОТ" finds three of the four machines: the fan through its customer "Котлозавод",
    // the two others through "Котельная". An empty search brings all four back.
    const std::vector<Case> cases{
        {QStringLiteral("дымосос"),
         {QStringLiteral("Дымосос ДН-17"), QStringLiteral("Дымосос ДН-17")}},
        {QStringLiteral("котёл"), {}}, // not "Котельная": ё is no е
        {QStringLiteral("КОТ"),
         {QStringLiteral("Вентилятор"), QStringLiteral("Дымосос ДН-17"),
          QStringLiteral("Дымосос ДН-17")}}, // the customer, and the place
        {QStringLiteral("№ 5"), {QStringLiteral("Дымосос ДН-17")}},
        {QStringLiteral("водо"), {QStringLiteral("Насос Д-320")}},
        {QString(),
         {QStringLiteral("Вентилятор"), QStringLiteral("Дымосос ДН-17"),
          QStringLiteral("Дымосос ДН-17"), QStringLiteral("Насос Д-320")}},
    };
    for (const auto& c : cases) {
        search->setFocus();
        // Starts each case from an empty search, so that its text is not added to the one before.
        search->clear();
        test::Type(search, c.typed);
        QStringList shown;
        for (int r = 0; r < list->rowCount(); ++r)
            shown << list->item(r, 0)->text();
        // Compares the length and the order as well as the names, so a row too many or out of
        // order fails.
        QCOMPARE(shown, c.names);
    }
    // Enter goes to the narrowed list, Enter there opens the machine.
    search->clear();
    // Leaves a single row. The test selects nothing itself, so the list must already have a
    // current row when the second Enter arrives.
    test::Type(search, QStringLiteral("Насос"));
    QTest::keyClick(search, Qt::Key_Return);
    // The cast gives both pointers the same type for QCOMPARE.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(w.Find<QLineEdit>("NameEdit")->text(), QStringLiteral("Насос Д-320"));
    QCOMPARE(w.Find<QLineEdit>("CustomerEdit")->text(), QStringLiteral("Водоканал"));
}

void MachinePageTest::SavesAChangedMachine() {
    WindowOnRegister w;
    reg::MachineRecord pump = Machine("Насос Д-320", "Насосная", "Водоканал");
    pump.speedRpm = 2950;
    // Plane number, radius in mm, positions.
    pump.planes = {{1, 150.0, 12}};
    const std::int64_t id = Value(reg::AddMachine(w.reg, pump));
    w.Open();
    QVERIFY(w.window->Machine()->ChooseMachine(id));
    QCOMPARE(w.Find<QLineEdit>("SpeedEdit")->text(), QStringLiteral("2950"));
    auto* speed = w.Find<QLineEdit>("SpeedEdit");
    speed->setFocus();
    // Without the selection the new digits would join the old "2950" instead of replacing it.
    speed->selectAll();
    test::Type(speed, QStringLiteral("1480"));
    auto* radius = w.Find<QLineEdit>("Plane1RadiusEdit");
    radius->setFocus();
    radius->selectAll();
    // Typed with a comma, the symbol the fixture opens the window with, and stored as 162.5.
    test::Type(radius, QStringLiteral("162,5"));
    // F2 comes while the radius is still being edited, so the save has to take the text as it
    // stands and not wait for the field to be left.
    QTest::keyClick(radius, Qt::Key_F2);
    QCOMPARE(w.window->Machine()->StatusText(), Text(texts::Saved));
    const auto m = Value(reg::ReadMachine(w.reg, id));
    QCOMPARE(m.speedRpm, std::optional<double>(1480));
    QCOMPARE(m.planes.at(0).radiusMm, std::optional<double>(162.5));
    // A figure that was not touched must come through the save unchanged.
    QCOMPARE(m.planes.at(0).positions, std::optional<int>(12));
    // Still one machine: saving a chosen one updates it and does not add a second.
    QCOMPARE(Value(reg::ListMachines(w.reg)).size(), std::size_t(1));
}

void MachinePageTest::ARefusedFieldKeepsItsTextAndSaysWhy_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    // The field's kind travels as an int, so the enum need not be made known to Qt's meta-type
    // system; the test casts it back.
    QTest::addColumn<int>("kind");
    // 0 for a field of the machine itself, otherwise the plane's number counted from 1.
    QTest::addColumn<int>("plane");
    QTest::addColumn<QString>("said");
    const auto row = [](const char* name, const char* edit, const QString& typed, FieldKind kind,
                        int plane, const char* said) {
        QTest::newRow(name) << QString::fromLatin1(edit) << typed << static_cast<int>(kind) << plane
                            << Text(said);
    };
    // The middle character is the letter O, not a zero.
    row("a mass with a letter", "RotorMassEdit", QStringLiteral("4O0"), FieldKind::RotorMass, 0,
        texts::NeedNumber);
    row("a speed of 0", "SpeedEdit", QStringLiteral("0"), FieldKind::Speed, 0, texts::NeedPositive);
    row("a negative radius", "Plane1RadiusEdit", QStringLiteral("-200"), FieldKind::Radius, 1,
        texts::NeedPositive);
    row("half a position", "Plane1PositionsEdit", QStringLiteral("7,5"), FieldKind::Positions, 1,
        texts::NeedWholePositive);
    row("a sensor without a name", "SensorsEdit", QStringLiteral("1;;2"), FieldKind::Sensors, 0,
        texts::NeedSensors);
    row("speeds that are words", "SpeedsEdit", QStringLiteral("полная"), FieldKind::Speeds, 0,
        texts::NeedSpeeds);
    // An empty text here means that the field is to be emptied; the test does that with Delete.
    row("no name", "NameEdit", QString(), FieldKind::Name, 0, texts::NeedName);
}

void MachinePageTest::ARefusedFieldKeepsItsTextAndSaysWhy() {
    // QFETCH finds a column by the variable's name, so these names must match those given to
    // addColumn.
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(int, plane);
    QFETCH(QString, said);
    WindowOnRegister w;
    w.Open();
    w.window->Machine()->NewMachine();
    // A good name first, so that the field under test is the one thing wrong with the card. In the
    // row "no name" it is this text that gets deleted.
    test::Type(w.Find("NameEdit"), QStringLiteral("Вентилятор"));
    // The temporary byte array lives until the end of this statement, which is long enough for the
    // lookup.
    auto* field = w.Find<QLineEdit>(edit.toLatin1().constData());
    field->setFocus();
    field->selectAll();
    // Typing an empty text would send no key at all and leave the selected name in place.
    if (typed.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        test::Type(field, typed);
    QTest::keyClick(field, Qt::Key_F2);

    const FieldId id{static_cast<FieldKind>(kind), plane};
    QVERIFY2(w.window->Machine()->ProblemOf(id).contains(said),
             qPrintable(w.window->Machine()->ProblemOf(id)));
    // Said beside the field, on a label a screen reader names.
    const QString problemName =
        plane > 0 ? QStringLiteral("Plane%1Problem").arg(plane)
                  : QString(edit).replace(QStringLiteral("Edit"), QStringLiteral("Problem"));
    // A plane has one label for all its fields, so Plane1RadiusEdit and Plane1PositionsEdit both
    // lead to Plane1Problem. A field of the machine has its own: RotorMassEdit leads to
    // RotorMassProblem.
    auto* label = w.Find<QLabel>(problemName.toLatin1().constData());
    QVERIFY(label->isVisible());
    QVERIFY(label->text().contains(said));
    QVERIFY(!label->accessibleName().isEmpty());
    // The refused text stays for the user to correct, and the focus stays with it.
    QCOMPARE(field->text(), typed);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
    QCOMPARE(w.window->Machine()->StatusText(), Text(texts::FixFields));
    // One refused field holds back the whole card: the good name is not stored either, and the job
    // still has no machine.
    QVERIFY(Value(reg::ListMachines(w.reg)).empty());
    QVERIFY(!w.window->ChosenMachine());
}

void MachinePageTest::ShowsTheHistoryAndOffersTheStoredTable() {
    WindowOnRegister w;
    const std::string job = std::string(ROTEKAR_EXAMPLES) + "/job.json";
    const auto first = Value(reg::ImportJobFile(w.reg, job));
    // The same file a second time gives the same machine another job; the two history rows below
    // rest on this.
    const auto second = Value(reg::ImportJobFile(w.reg, job));
    // A machine without jobs, to see that the history and the offer are cleared when the choice
    // moves to it.
    reg::MachineRecord bare = Machine("Насос", "", "");
    const std::int64_t pump = Value(reg::AddMachine(w.reg, bare));
    w.Open();
    bool asked = false;
    QObject::connect(w.window->Machine(), &MachinePage::StoredTableTrimAsked,
                     [&asked] { asked = true; });

    QVERIFY(w.window->Machine()->ChooseMachine(first.machine));
    auto* history = w.Find<QTableWidget>("HistoryTable");
    QCOMPARE(history->rowCount(), 2);
    // The earlier job stands in the first row and the later one below it.
    QCOMPARE(history->item(0, 0)->text(), QStringLiteral("№ %1").arg(first.job));
    QCOMPARE(history->item(1, 0)->text(), QStringLiteral("№ %1").arg(second.job));
    // job.json: the reference run's largest amplitude and the check run's, as typed there.
    QCOMPARE(history->item(0, 3)->text(), QStringLiteral("13,5"));
    QCOMPARE(history->item(0, 4)->text(), QStringLiteral("1,1"));
    QCOMPARE(history->item(0, 2)->text(), Text(texts::JobOpen));
    auto* offer = w.Find<QPushButton>("StoredTableTrimButton");
    QVERIFY(offer->isVisible());
    QVERIFY(w.window->Machine()->StoredTable().has_value());
    // With two jobs that could supply a table, the later one is offered. The check before this
    // makes sure there is one to read.
    QCOMPARE(w.window->Machine()->StoredTable()->job, second.job);
    QCOMPARE(w.window->Machine()->StoredTable()->table.trialMass.size(), std::size_t(3));
    QVERIFY(
        w.Find<QLabel>("StoredTableText")->text().contains(QStringLiteral("№ %1").arg(second.job)));
    // The button does not trim anything itself here; pressing it makes the page emit a signal,
    // which the lambda above records.
    QTest::keyClick(offer, Qt::Key_Space);
    QVERIFY(asked);

    QVERIFY(w.window->Machine()->ChooseMachine(pump));
    QCOMPARE(history->rowCount(), 0);
    // With nothing to offer the button is hidden, while the text beside it stays and says so.
    QVERIFY(!offer->isVisible());
    QCOMPARE(w.Find<QLabel>("StoredTableText")->text(), Text(texts::TrimOfferNone));
    QVERIFY(!w.window->Machine()->StoredTable().has_value());
}

// Leaving a changed card takes two requests: the first is refused with a warning and changes
// nothing, the second goes through and drops what was typed.
void MachinePageTest::KeepsUnsavedChangesUntilAskedTwice() {
    WindowOnRegister w;
    const std::int64_t a = Value(reg::AddMachine(w.reg, Machine("A", "", "")));
    const std::int64_t b = Value(reg::AddMachine(w.reg, Machine("B", "", "")));
    w.Open();
    MachinePage* page = w.window->Machine();
    QVERIFY(page->ChooseMachine(a));
    auto* customer = w.Find<QLineEdit>("CustomerEdit");
    // Typed but not saved, which is what makes the card count as changed.
    test::Type(customer, QStringLiteral("новый заказчик"));
    QVERIFY(!page->ChooseMachine(b));
    QCOMPARE(page->StatusText(), Text(texts::UnsavedChanges));
    QCOMPARE(customer->text(), QStringLiteral("новый заказчик"));
    // The refusal must leave the page on A, not halfway to B.
    QCOMPARE(page->CurrentMachine(), std::optional<std::int64_t>(a));
    // The same request again, with nothing done in between, is taken as consent.
    QVERIFY(page->ChooseMachine(b));
    QCOMPARE(w.Find<QLineEdit>("NameEdit")->text(), QStringLiteral("B"));
}

// Supplies `main` with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(MachinePageTest)
#include "tst_machine_page.moc"
