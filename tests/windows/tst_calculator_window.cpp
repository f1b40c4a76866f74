// The calculator window: its controls, focus order, field emptying, keys, and what the
// calculate and clear commands show.
#include <QAbstractButton>
#include <QDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <map>

#include "NSOUnit.h"
#include "Unit1.h"
#include "UnitAbout.h"
#include "application.h"
#include "colors.h"
#include "correction.h"
#include "layout_fixture.h"
#include "regional.h"
#include "window_test_support.h"

using namespace rotekar::platform;

namespace {

// Tests one long-lived Form1, which initTestCase shows and later cases reuse, so a case first sets
// the focus, texts or masses it depends on. The helpers write and read the 24 fields and six
// result labels as whole sheets, while keys are sent to the focused widget as from a keyboard. A
// command that brings up a modal window blocks its caller, so ModalRecorder works from a timer
// inside that window's event loop, noting and closing each one. Expected warnings follow the order
// in which the fields are read, which the helpers reproduce.
const QString NoData = QStringLiteral("н.д.");

// Runs are counted from 1 here and in the messages, but from 0 in the control names: plane 2, run
// 3 of kind 'V' is EditV22.
QString FieldName(char kind, int plane, int run) {
    return QStringLiteral("Edit%1%2%3").arg(QChar::fromLatin1(kind)).arg(plane).arg(run - 1);
}

// The 24 fields in the order of the reading pass: plane by plane, run by run, amplitude
// before phase.
QStringList FieldsInPassOrder() {
    // Yields EditV10, EditF10, EditV11, EditF11 and so on up to EditF33. calculateCommand derives
    // its expected warnings from this sequence, so the order matters there; other users need only
    // the set of names.
    QStringList names;
    for (int plane = 1; plane <= 3; ++plane)
        for (int run = 1; run <= 4; ++run)
            names << FieldName('V', plane, run) << FieldName('F', plane, run);
    return names;
}

// The name must be that of an existing field, since callers use the pointer without checking it.
QLineEdit* Field(const QString& name) {
    auto* field = Form1->findChild<QLineEdit*>(name);
    Q_ASSERT(field);
    return field;
}

// The masses of the three planes come first, then the three angles. ResultTexts and
// DefaultSheetResults use the same order, so their lists can be compared directly.
const QStringList& ResultLabelNames() {
    static const QStringList names{"LabelM1", "LabelM2", "LabelM3",
                                   "LabelF1", "LabelF2", "LabelF3"};
    return names;
}

QStringList ResultTexts() {
    QStringList texts;
    for (const QString& name : ResultLabelNames())
        texts << Form1->findChild<QLabel*>(name)->text();
    return texts;
}

// Gives all six labels one text. keys() uses this to plant a marker that no calculation or
// clearing would write, so an untouched result can be recognised.
void SetResultTexts(const QString& text) {
    for (const QString& name : ResultLabelNames())
        Form1->findChild<QLabel*>(name)->setText(text);
}

// The 24 fields' texts at creation, by field name, as the layout fixture gives them.
std::map<QString, QString> DefaultFieldTexts() {
    std::map<QString, QString> texts;
    for (const ControlLayout& control : CalculatorLayout())
        if (control.name.startsWith(u"Edit"))
            texts[control.name] = control.text;
    return texts;
}

// setText does not move the focus, so it empties nothing. Entering a field does empty it, so a
// case that needs a full sheet calls Focus first and this afterwards.
void SetFieldTexts(const std::map<QString, QString>& texts) {
    for (const auto& [name, text] : texts)
        Field(name)->setText(text);
}

// Has the same keys as DefaultFieldTexts, so a single comparison of the two maps covers the whole
// sheet.
std::map<QString, QString> FieldTexts() {
    std::map<QString, QString> texts;
    for (const QString& name : FieldsInPassOrder())
        texts[name] = Field(name)->text();
    return texts;
}

// The six results of the default sheet under a comma.
QStringList DefaultSheetResults() {
    return {QStringLiteral("46,47"), QStringLiteral("126,58"), QStringLiteral("132,42"),
            QStringLiteral("53,39"), QStringLiteral("183,82"), QStringLiteral("23,24")};
}

// While it runs, records every modal window that comes up over the calculator and closes
// it the way a user would: the message window and the error box by Enter on their button,
// the about window by its close.
class ModalRecorder {
  public:
    // The timer also fires inside the event loop of a modal window, which is what lets a blocked
    // key press return. The lambda may hold this because the timer is a member and its connection
    // ends with it.
    ModalRecorder() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }
    const QStringList& Events() const { return m_events; }

  private:
    // Handles at most one window per tick, so three warnings in a row give three entries in the
    // order they appeared. The text is noted before the window is closed. The error box is looked
    // for first.
    void Poll() {
        if (QWidget* box = TApplication::ActiveErrorBox(); box && box->isVisible()) {
            auto* message = qobject_cast<QMessageBox*>(box);
            m_events << QStringLiteral("error: ") + (message ? message->text() : QString());
            // Enter goes to the box only if the focus is really inside it; otherwise the key would
            // reach another window. If the box is still up after that, reject() closes it, so the
            // blocked caller is released in either case.
            if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == box)
                QTest::keyClick(focused, Qt::Key_Return);
            if (box->isVisible())
                qobject_cast<QDialog*>(box)->reject();
        } else if (NSOForm->isVisible()) {
            m_events << QStringLiteral("warning: ") + NSOForm->Label1->text();
            QTest::keyClick(NSOForm->Button1, Qt::Key_Return);
        } else if (FormAbout->isVisible()) {
            m_events << QStringLiteral("about");
            FormAbout->Close();
        }
    }

    QTimer m_timer;
    QStringList m_events;
};

// Sends the key to whatever has the focus, as a keyboard would, and falls back to the window if
// nothing has it. If the key opens a modal window, the call does not return until that window is
// closed.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : Form1, key, modifiers);
}

void ShowCalculator() {
    Form1->Show();
    // A failed QVERIFY marks the test as failed but returns from this helper only, so the calling
    // case goes on.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

// Moves the focus to a control without clicking it (a click would press a button); a field
// entered so is emptied.
void Focus(QWidget* control) {
    control->setFocus(Qt::OtherFocusReason);
    // Retries for a while, because the focus may arrive only after events have been processed.
    QTRY_COMPARE(QApplication::focusWidget(), control);
}

// What a row of keys() expects from its key. Nothing, About and Close share the check that fields
// and results stay as they were; Clear and Calculate have checks of their own.
enum class Effect { Nothing, About, Clear, Calculate, Close };

} // namespace

// Test data columns carry these types through QVariant, which needs them declared as metatypes.
// The macro has to stand at global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Effect)
Q_DECLARE_METATYPE(ControlLayout)

class CalculatorWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Set to something other than 100 before the first showing, so that
        // showingSetsTrialMassesTo100 can tell that the showing itself wrote the 100s.
        CalculatorJob.trialMass.mass = {1.0, 2.0, 3.0};
        ShowCalculator();
    }

    // Runs first: nothing has moved the focus yet.
    void firstActivationFocusesCalculateButtonAndEmptiesNothing() {
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
        // Entering a field empties it, so unchanged texts prove that no field received the focus
        // while the window was coming up.
        QCOMPARE(FieldTexts(), DefaultFieldTexts());
    }

    void showingSetsTrialMassesTo100() {
        // Judges the showing made by initTestCase. The lines after it repeat the check for a
        // window that is closed and shown again, starting from 5, 6 and 7.
        QCOMPARE(CalculatorJob.trialMass.mass, (std::array<double, 3>{100.0, 100.0, 100.0}));
        CalculatorJob.trialMass.mass = {5.0, 6.0, 7.0};
        Form1->Close();
        ShowCalculator();
        QCOMPARE(CalculatorJob.trialMass.mass, (std::array<double, 3>{100.0, 100.0, 100.0}));
    }

    void decimalSymbolOfTheTestLocaleIsComma() {
        // The variable is set in the child process started by
        // pointSeparatorRefusesCommaAmplitudes, where the decimal symbol is a point.
        if (qEnvironmentVariableIsSet("ROTEKAR_POINT_LOCALE_CHILD"))
            QSKIP("the child run has a point locale");
        QCOMPARE(CurrentDecimalSymbol(), rotekar::DecimalSymbol(","));
    }

    void window() {
        QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
        QCOMPARE(Form1->windowTitle(),
                 QStringLiteral("Балансировочный калькулятор в 3-х плоскостях"));
        // The same frame as for the about window: 802 + 16 = 818 wide and 599 + 35 = 634 high.
        QCOMPARE(Form1->DesignOuterSize(), QSize(818, 634));
        QCOMPARE(Form1->size(), QSize(802, 599));
        QCOMPARE(Form1->palette().color(QPalette::Window), clGray);
        const Qt::WindowFlags flags = Form1->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    }

    void controls_data() {
        QTest::addColumn<ControlLayout>("layout");
        for (const ControlLayout& control : CalculatorLayout())
            QTest::newRow(qPrintable(control.name)) << control;
    }
    void controls() {
        QFETCH(ControlLayout, layout);
        const QRect box = layout.box;
        const QString text = layout.text;
        // Zero stands for a fixture row that names neither side. The value is compared for labels
        // and fields only.
        const int alignment = layout.align == u"left"    ? int(Qt::AlignLeft)
                              : layout.align == u"right" ? int(Qt::AlignRight)
                                                         : 0;

        const QList<QWidget*> named = Form1->findChildren<QWidget*>(layout.name);
        // Exactly one match is required, so neither a missing nor a duplicated name gets as far as
        // first().
        QCOMPARE(named.size(), 1);
        QWidget* control = named.first();
        if (layout.parent == u"Form1") { // in the window's client area, scrolled to its start
            // These controls sit on the scroll area's content and not directly on Form1, so their
            // position is mapped up to the window. The result matches the design only while
            // nothing is scrolled.
            QCOMPARE(control->mapTo(Form1, QPoint(0, 0)), box.topLeft());
        } else {
            QCOMPARE(control->parentWidget()->objectName(), layout.parent);
            QCOMPARE(control->pos(), box.topLeft());
        }
        if (layout.sizedToText) { // the whole text shows
            const QFontMetrics metrics(control->font());
            // Text widths depend on the installed font, so no fixed size is expected. The size
            // must equal the control's own hint and leave room for the full text as measured in
            // that font.
            QCOMPARE(control->size(), control->sizeHint());
            QVERIFY(control->width() >= metrics.horizontalAdvance(text));
            QVERIFY(control->height() >= metrics.height());
        } else {
            QCOMPARE(control->size(), box.size());
        }

        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
            QVERIFY(label->alignment() & Qt::AlignTop);
        } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
            QCOMPARE(field->text(), text);
            QCOMPARE(int(field->alignment() & Qt::AlignHorizontal_Mask), alignment);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QCOMPARE(button->text(), text);
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            QCOMPARE(group->title(), text);
        } else {
            QFAIL("unexpected kind of control");
        }

        // An invalid background colour means that the fixture prescribes none, and then nothing is
        // asked about the fill.
        if (layout.background.isValid()) {
            QVERIFY(control->autoFillBackground());
            QCOMPARE(control->palette().color(control->backgroundRole()), layout.background);
        }
        QCOMPARE(control->font().pixelSize(), layout.fontPixels);
        QCOMPARE(control->font().bold(), layout.bold);
    }

    void eightyThreeNamedControlsAndNothingElseTakesFocus() {
        int controls = 0;
        QStringList focusable;
        for (QWidget* widget : Form1->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (qobject_cast<TGroupBox*>(widget) || qobject_cast<TLabel*>(widget) ||
                qobject_cast<TEdit*>(widget) || qobject_cast<TButton*>(widget)) {
                ++controls;
                QCOMPARE(Form1->findChildren<QWidget*>(name).size(), 1);
            }
            // Checked for each child widget and not only for the four counted kinds, so a scroll
            // area or one of its inner parts that accepted the focus would show up as an extra
            // entry in the list.
            if (widget->focusPolicy() != Qt::NoFocus)
                focusable << name;
        }
        QCOMPARE(controls, 83);
        focusable.sort();
        // The 24 fields and three buttons make 27 names. Both lists are sorted because the tab
        // order is the subject of focusOrder.
        QStringList expected = FieldsInPassOrder();
        expected << "Button1"
                 << "Button2"
                 << "Button3";
        expected.sort();
        QCOMPARE(focusable, expected);
    }

    void resizingScrollsInsteadOfMovingControls() {
        auto* area = Form1->findChild<QScrollArea*>();
        QVERIFY(area);
        QWidget* content = area->widget();
        const QRect button3 = Form1->Button3->geometry();

        // Smaller than the 802 x 599 content in both directions, so both scroll bars are needed.
        // The content keeps its full size instead of shrinking with the window.
        Form1->resize(500, 400);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        QCOMPARE(area->geometry(), Form1->rect());
        QCOMPARE(content->size(), QSize(802, 599));
        QCOMPARE(Form1->Button3->geometry(), button3);

        Form1->resize(1000, 800);
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        // In a larger window the content is neither stretched nor centred; it stays at the top
        // left corner in its design size.
        QCOMPARE(content->geometry(), QRect(0, 0, 802, 599));
        QCOMPARE(Form1->Button3->geometry(), button3);

        // Back to the design size, which the position checks and mouse clicks of other cases
        // assume.
        Form1->resize(802, 599);
    }

    void accessibleNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        // The control's last digit counts runs from 0 and the spoken name from 1, so EditV10 is
        // run 1 and EditV22 is run 3.
        QTest::newRow("EditV10") << "EditV10"
                                 << "Vo1, пуск 1";
        QTest::newRow("EditV22") << "EditV22"
                                 << "Vo2, пуск 3";
        QTest::newRow("EditF33") << "EditF33"
                                 << "Fo3, пуск 4";
        QTest::newRow("EditF21") << "EditF21"
                                 << "Fo2, пуск 2";
        QTest::newRow("LabelM1") << "LabelM1"
                                 << "М1, %";
        QTest::newRow("LabelF3") << "LabelF3"
                                 << "F3,град.";
    }
    void accessibleNames() {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QCOMPARE(Form1->findChild<QWidget*>(name)->accessibleName(), accessibleName);
    }

    void resultValueIsExposedToScreenReaders() {
        SetFieldTexts(DefaultFieldTexts());
        Form1->Button1Click(Form1->Button1);
        // The description has to follow the shown value through both commands. The check that the
        // text is not NoData makes sure that a calculation really took place, so that clearing has
        // something to change.
        QCOMPARE(Form1->LabelF2->accessibleDescription(), Form1->LabelF2->text());
        QVERIFY(Form1->LabelF2->text() != NoData);
        Form1->Button2Click(Form1->Button2);
        QCOMPARE(Form1->LabelF2->accessibleDescription(), NoData);
    }

    void focusOrder_data() {
        QTest::addColumn<bool>("backward");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }
    void focusOrder() {
        QFETCH(bool, backward);
        // The expected order for run 1 is EditV10, EditV20, EditF10, EditF20, EditV30, EditF30,
        // and runs 2 to 4 follow the same pattern. The clear and exit buttons come between runs 3
        // and 4, not at the end.
        QStringList order{"Button1"};
        for (int run = 1; run <= 4; ++run) {
            if (run == 4)
                order << "Button2"
                      << "Button3";
            for (const char* field : {"V1", "V2", "F1", "F2", "V3", "F3"})
                order << QStringLiteral("Edit%1%2%3")
                             .arg(QChar::fromLatin1(field[0]))
                             .arg(QChar::fromLatin1(field[1]))
                             .arg(run - 1);
        }
        order << "Button1"; // around again
        // The list starts and ends with Button1, so its reverse is the full round for Shift+Tab
        // from the same starting point.
        if (backward)
            std::reverse(order.begin(), order.end());

        SetFieldTexts(DefaultFieldTexts());
        Focus(Form1->Button1);
        QStringList entered;
        for (qsizetype i = 1; i < order.size(); ++i) {
            PressKey(Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            QCOMPARE(focused->objectName(), order[i]);
            if (auto* field = qobject_cast<QLineEdit*>(focused)) {
                QCOMPARE(field->text(), QString()); // emptied on entry
                // Typing a text of its own into each entered field shows that leaving the field
                // keeps the input. The loop below compares the whole sheet after each step, so
                // emptying a field too early or too late is caught at once.
                QTest::keyClicks(field, QStringLiteral("5"));
                entered << order[i];
            }
            // Every field passed holds what was typed there; the others keep their text.
            for (const auto& [name, text] : FieldTexts())
                QCOMPARE(text, entered.contains(name) ? QStringLiteral("5")
                                                      : DefaultFieldTexts().at(name));
        }
        // The 27 steps of the round visit three buttons and 24 fields, so each field was entered
        // exactly once.
        QCOMPARE(entered.size(), 24);
    }

    void mouseEntry_data() {
        QTest::addColumn<QString>("focusedBefore");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("textAfter");
        QTest::newRow("into another field: emptied") << "EditV10"
                                                     << "EditF32"
                                                     << "";
        QTest::newRow("into the focused field: kept") << "EditF32"
                                                      << "EditF32"
                                                      << "396";
        QTest::newRow("from a button into a field: emptied") << "Button3"
                                                             << "EditV13"
                                                             << "";
    }
    void mouseEntry() {
        QFETCH(QString, focusedBefore);
        QFETCH(QString, clicked);
        QFETCH(QString, textAfter);
        // The focus has to be set before the texts, because focusing EditF32 empties it. Its 396
        // is then put back, and the click into the field that already has the focus must leave it
        // there.
        Focus(Form1->findChild<QWidget*>(focusedBefore));
        SetFieldTexts(DefaultFieldTexts());
        auto* field = Field(clicked);
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(50, 14));
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->text(), textAfter);
    }

    void returningFromModalWindowKeepsFocusedText_data() {
        QTest::addColumn<QStringList>("refusedFields");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QStringList>("modals");
        QTest::newRow("about window") << QStringList{} << Qt::Key_F1 << QStringList{"about"};
        QTest::newRow("message window") << QStringList{"EditV31"} << Qt::Key_F9
                                        << QStringList{"warning: Неверно задан Vo3, пуск 2"};
        // Entering wrong text in three fields gives three warnings, one after another, so the
        // window gets its activation back several times in a single command.
        QTest::newRow("three message windows in a row")
            << QStringList{"EditV10", "EditV20", "EditV30"} << Qt::Key_F9
            << QStringList{"warning: Неверно задан Vo1, пуск 1",
                           "warning: Неверно задан Vo2, пуск 1",
                           "warning: Неверно задан Vo3, пуск 1"};
    }
    void returningFromModalWindowKeepsFocusedText() {
        QFETCH(QStringList, refusedFields);
        QFETCH(Qt::Key, key);
        QFETCH(QStringList, modals);
        // Takes the focus off the fields first, so that going to EditF21 below is a real entry
        // that empties it. The typed "12" is then all it holds.
        Focus(Form1->Button1);
        SetFieldTexts(DefaultFieldTexts());
        for (const QString& name : refusedFields)
            Field(name)->setText(QStringLiteral("abc"));
        Focus(Form1->EditF21);
        QTest::keyClicks(Form1->EditF21, QStringLiteral("12"));

        ModalRecorder recorder;
        PressKey(key);
        // PressKey returns only after the recorder has closed the last window, so the list is
        // complete here.
        QCOMPARE(recorder.Events(), modals);
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        // Getting the activation back must not count as entering the field. If it did, EditF21
        // would be emptied and the "12" lost.
        QCOMPARE(QApplication::focusWidget(), Form1->EditF21);
        QCOMPARE(Form1->EditF21->text(), QStringLiteral("12"));
    }

    void keys_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Effect>("effect");

        const std::pair<const char*, Qt::KeyboardModifiers> modifiers[] = {
            {"", Qt::NoModifier},
            {"Shift+", Qt::ShiftModifier},
            {"Ctrl+", Qt::ControlModifier},
            {"Alt+", Qt::AltModifier},
        };
        const std::tuple<const char*, Qt::Key, Effect> functionKeys[] = {
            {"F1", Qt::Key_F1, Effect::About},
            {"F8", Qt::Key_F8, Effect::Clear},
            {"F9", Qt::Key_F9, Effect::Calculate},
            {"F10", Qt::Key_F10, Effect::Close},
        };
        // Four keys with four modifier states give 16 rows; a modifier must not change what a
        // function key does.
        for (const auto& [keyName, key, effect] : functionKeys)
            for (const auto& [prefix, modifier] : modifiers)
                QTest::addRow("%s%s in a field", prefix, keyName)
                    << "EditV21" << key << modifier << effect;
        QTest::newRow("F9 on the clear button")
            << "Button2" << Qt::Key_F9 << Qt::KeyboardModifiers() << Effect::Calculate;
        QTest::newRow("Esc in a field")
            << "EditV21" << Qt::Key_Escape << Qt::KeyboardModifiers() << Effect::Nothing;
        QTest::newRow("Esc on a button")
            << "Button1" << Qt::Key_Escape << Qt::KeyboardModifiers() << Effect::Nothing;
        QTest::newRow("Enter in a field")
            << "EditV21" << Qt::Key_Return << Qt::KeyboardModifiers() << Effect::Nothing;
        QTest::newRow("Enter on the calculate button")
            << "Button1" << Qt::Key_Return << Qt::KeyboardModifiers() << Effect::Calculate;
        QTest::newRow("Enter on the clear button")
            << "Button2" << Qt::Key_Return << Qt::KeyboardModifiers() << Effect::Clear;
        QTest::newRow("Enter on the exit button")
            << "Button3" << Qt::Key_Return << Qt::KeyboardModifiers() << Effect::Close;
        QTest::newRow("Space on the calculate button")
            << "Button1" << Qt::Key_Space << Qt::KeyboardModifiers() << Effect::Nothing;
        QTest::newRow("Space on the exit button")
            << "Button3" << Qt::Key_Space << Qt::KeyboardModifiers() << Effect::Nothing;
    }
    void keys() {
        QFETCH(QString, focused);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Effect, effect);

        QWidget* target = Form1->findChild<QWidget*>(focused);
        Focus(target);
        const std::map<QString, QString> fields = DefaultFieldTexts();
        SetFieldTexts(fields);
        SetResultTexts(QStringLiteral("x"));
        // Only showing the window sets the trial masses (a calculation scales by them).
        const std::array<double, 3> masses = effect == Effect::Calculate
                                                 ? std::array{100.0, 100.0, 100.0}
                                                 : std::array{7.0, 7.0, 7.0};
        // The 7s reveal a command that writes the masses, since the showing writes 100. A
        // calculation needs the 100s instead, because DefaultSheetResults holds for those masses
        // only.
        CalculatorJob.trialMass.mass = masses;

        ModalRecorder recorder;
        PressKey(key, modifiers);

        QCOMPARE(recorder.Events(), effect == Effect::About ? QStringList{"about"} : QStringList{});
        QCOMPARE(Form1->isVisible(), effect != Effect::Close);
        // Must come before the window is shown again for Effect::Close, as showing it sets the
        // masses to 100.
        QCOMPARE(CalculatorJob.trialMass.mass, masses);
        switch (effect) {
        case Effect::Clear:
            for (const auto& [name, text] : FieldTexts())
                QCOMPARE(text, NoData);
            QCOMPARE(ResultTexts(), QStringList(6, NoData));
            break;
        case Effect::Calculate:
            QCOMPARE(FieldTexts(), fields);
            QCOMPARE(ResultTexts(), DefaultSheetResults());
            break;
        default:
            QCOMPARE(FieldTexts(), fields);
            QCOMPARE(ResultTexts(), QStringList(6, QStringLiteral("x")));
            break;
        }
        // The exit command hides the shared window, and cleanup requires it to be visible, so it
        // is brought back here.
        if (effect == Effect::Close) {
            ShowCalculator();
        } else {
            // A function key presses its button without moving the focus.
            QTRY_COMPARE(QApplication::activeWindow(), Form1);
            QCOMPARE(QApplication::focusWidget(), target);
        }
        CalculatorJob.trialMass.mass = {100.0, 100.0, 100.0};
    }

    void clearWritesFieldsThenResultsInOrder() {
        SetFieldTexts(DefaultFieldTexts());
        QStringList written;
        QList<QMetaObject::Connection> connections;
        // Connected only after the default texts are in place, so that filling the sheet is not
        // recorded. textChanged is sent only for a real change, so the fields must not already
        // hold NoData.
        for (const QString& name : FieldsInPassOrder())
            connections << connect(Field(name), &QLineEdit::textChanged, this,
                                   [&written, name] { written << name; });
        Form1->Button2Click(Form1->Button2);
        // The slots refer to the local list of names, so they have to be disconnected before the
        // function returns; later cases change the same fields.
        for (const auto& connection : connections)
            disconnect(connection);
        QStringList expected;
        // Clearing goes run by run, with the three amplitudes before the three phases: EditV10,
        // EditV20, EditV30, EditF10, EditF20, EditF30, then EditV11. That is not the order of the
        // reading pass.
        for (int run = 1; run <= 4; ++run)
            for (const char kind : {'V', 'F'})
                for (int plane = 1; plane <= 3; ++plane)
                    expected << FieldName(kind, plane, run);
        QCOMPARE(written, expected);
    }

    void calculateCommand_data() {
        QTest::addColumn<bool>("clearFirst");
        QTest::addColumn<QStringList>("changedFields"); // name, text, name, text, ...
        QTest::addColumn<QStringList>("events");

        QStringList everyField;
        // Takes the message apart from the control's name: in EditF21 the characters at 4, 5 and 6
        // are F, 2 and 1, which gives "Fo2, пуск 2".
        for (const QString& name : FieldsInPassOrder())
            everyField << QStringLiteral("warning: Неверно задан %1%2, пуск %3")
                              .arg(name[4] == u'V' ? "Vo" : "Fo")
                              .arg(name[5])
                              .arg(name[6].digitValue() + 1);
        QTest::newRow("F8 then F9: every field refused, in pass order")
            << true << QStringList{} << everyField;
        // The changes are listed with EditV31 first, but the pass reaches plane 2 before plane 3,
        // so the warning for EditF21 comes first. The message for a negative phase differs from
        // that for an unreadable text by its "!!!".
        QTest::newRow("negative phase before an unreadable amplitude")
            << false << QStringList{"EditV31", "abc", "EditF21", "-5"}
            << QStringList{"warning: Неверно задан Fo2, пуск 2 !!!",
                           "warning: Неверно задан Vo3, пуск 2"};
        QTest::newRow("run 2 equal to run 1: zero determinant")
            << false << QStringList{"EditV11", "7,2", "EditF11", "238", "EditV21", "13,5",
                                    "EditF21", "296", "EditV31", "3,5", "EditF31", "128"}
            << QStringList{"warning: Некорректная масса пробных грузов"};
        // 1E300 is itself a valid double, so the fields are accepted and no warning appears. The
        // failure comes in the calculation, where a product such as 1E300 * 1E300 exceeds the
        // range of a double, about 1.8E308.
        QStringList huge;
        for (int run = 2; run <= 4; ++run)
            for (int plane = 1; plane <= 3; ++plane)
                huge << FieldName('V', plane, run) << QStringLiteral("1E300");
        QTest::newRow("amplitudes of 1E300: overflow")
            << false << huge << QStringList{"error: Floating point overflow."};
    }
    void calculateCommand() {
        QFETCH(bool, clearFirst);
        QFETCH(QStringList, changedFields);
        QFETCH(QStringList, events);

        Focus(Form1->Button1);
        SetFieldTexts(DefaultFieldTexts());
        PressKey(Qt::Key_F9);
        const QStringList previous = ResultTexts();
        // Starts from known results, so the last check can tell results left alone from results
        // written anew.
        QCOMPARE(previous, DefaultSheetResults());

        if (clearFirst)
            PressKey(Qt::Key_F8);
        // The list holds pairs of name and text, hence the step of 2. The texts are set without
        // moving the focus, so no other field is emptied.
        for (qsizetype i = 0; i + 1 < changedFields.size(); i += 2)
            Field(changedFields[i])->setText(changedFields[i + 1]);
        // Taken after the changes, because a refused calculation has to leave even the wrong texts
        // standing for the user to correct.
        const std::map<QString, QString> fields = FieldTexts();

        ModalRecorder recorder;
        PressKey(Qt::Key_F9);
        QCOMPARE(recorder.Events(), events);
        QCOMPARE(FieldTexts(), fields);
        // None of the rows reaches a result, so the labels keep what they showed: the default
        // results, or NoData where the sheet was cleared first.
        QCOMPARE(ResultTexts(), clearFirst ? QStringList(6, NoData) : previous);
    }

    // The decimal symbol is read from the user's settings once, at start: a second run of
    // this test program under a point locale checks that the comma texts are refused then.
    void pointSeparatorRefusesCommaAmplitudes() {
        // The variable tells the two processes apart. Without it the child would start a child of
        // its own, and so on.
        if (!qEnvironmentVariableIsSet("ROTEKAR_POINT_LOCALE_CHILD")) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("ROTEKAR_POINT_LOCALE_CHILD", "1");
            environment.insert("LANG", "en_US.UTF-8");
            // LC_ALL and LC_NUMERIC take precedence over LANG, so a comma locale in either of them
            // would undo the setting above.
            environment.remove("LC_ALL");
            environment.remove("LC_NUMERIC");
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {"pointSeparatorRefusesCommaAmplitudes"});
            QVERIFY(child.waitForFinished(60000));
            const QByteArray output = child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     output.constData());
            // An exit code of 0 does not prove that the case ran, since a skipped one gives it
            // too. The PASS line does, and its text needs only the beginning of the function's
            // name.
            QVERIFY2(output.contains("PASS   : CalculatorWindowTest::pointSeparatorRefusesComma"),
                     output.constData());
            return;
        }
        QCOMPARE(CurrentDecimalSymbol(), rotekar::DecimalSymbol("."));
        // Twelve warnings, all for amplitudes: the default phases are readable under either
        // symbol. The order is that of the reading pass with the phases left out.
        QStringList expected;
        for (int plane = 1; plane <= 3; ++plane)
            for (int run = 1; run <= 4; ++run)
                expected
                    << QStringLiteral("warning: Неверно задан Vo%1, пуск %2").arg(plane).arg(run);
        Focus(Form1->Button1);
        ModalRecorder recorder;
        PressKey(Qt::Key_F9);
        QCOMPARE(recorder.Events(), expected);
        // The child runs no other case, so no calculation has come before this one and the results
        // still show their initial text.
        QCOMPARE(ResultTexts(), QStringList(6, NoData));
    }

    // Without a window manager nothing hands the activation back after the error box.
    void init() {
        if (Form1->isVisible() && QApplication::activeWindow() != Form1) {
            Form1->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form1));
        }
    }

    // Runs after each data row. Form1 has to be still visible because the cases share it, and init
    // hands the activation back only to a visible window.
    void cleanup() {
        QVERIFY(!NSOForm->isVisible());
        QVERIFY(!FormAbout->isVisible());
        QVERIFY(Form1->isVisible());
    }
};

ROTEKAR_WINDOW_TEST_MAIN(CalculatorWindowTest)

#include "tst_calculator_window.moc"
