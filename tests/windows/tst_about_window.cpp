// The about window: its layout, its keys, the resize rule and opening the manual.
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include "NSOUnit.h"
#include "UnitAbout.h"
#include "colors.h"
#include "document_opener.h"
#include "fonts.h"
#include "layout_fixture.h"
#include "modal_test_helpers.h"
#include "window_test_support.h"

using namespace rotekar::platform;

namespace {

// Drives the about window through real modal showings and compares what it shows with the layout
// fixture and with literal values. The interactive cases queue their actions with WhenModalIsUp,
// then call ShowModal, which returns only once the window is closed, and judge the recorded
// results afterwards. FormAbout and NSOForm are shared by the cases, so each case has to leave
// both hidden. The document opener is shared state too: cases that must not reach the desktop
// install a recording one and remove it again. Qt Test runs the slots in the order of declaration,
// which the case on the first showing needs.
const QString kManualMissing = QStringLiteral("Запрашиваемый документ не найден");

// Counts the requests to open a document, answering `opens`.
struct FakeOpener {
    // The installed function captures this, so the object must stay where it was built for as long
    // as it is installed. With opens false, one request leaves one name in the list and reports
    // failure to the window.
    explicit FakeOpener(bool opens) {
        SetDocumentOpener([this, opens](const QString& name) {
            names << name;
            return opens;
        });
    }
    // An empty function takes the place of the one that captured this. As a destructor it also
    // runs when a failed check returns early from the test, so no later request can write into a
    // list that is gone.
    ~FakeOpener() { SetDocumentOpener({}); }
    QStringList names;
};

} // namespace

// The fixture rows in m_layout serve twice: the data functions turn them into test rows, and
// panel2Resize looks up in them the boxes that must not move.
class AboutWindowTest : public QObject {
    Q_OBJECT

    const QList<CardControl> m_layout = WindowLayout(ROTEKAR_ABOUT_LAYOUT);

  private slots:
    // Qt Test calls this after each data row as well as after each plain case, so a window left
    // open fails the row that left it and not a later one.
    void cleanup() {
        QVERIFY(!NSOForm->isVisible());
        QVERIFY(!FormAbout->isVisible());
    }

    // Must run first: the first showing puts the focus on "F10 - Выход", so Enter closes.
    void firstShowingEnterCloses() {
        // ShowModal blocks, so both the watchdog and the queued actions must be in place before it
        // is called.
        ModalWatchdog watchdog({FormAbout});
        QString focused;
        WhenModalIsUp([&] {
            // The name is taken before Enter is sent, because the key closes the window. The
            // comparison waits until after the showing: inside the lambda a failed QCOMPARE would
            // return from the lambda only.
            focused = KeyTarget(FormAbout)->objectName();
            PressKey(FormAbout, Qt::Key_Return);
        });
        FormAbout->ShowModal();
        QVERIFY(!watchdog.Fired());
        QCOMPARE(focused, QStringLiteral("Button5"));
    }

    void windowProperties() {
        QCOMPARE(FormAbout->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(FormAbout->size(), QSize(584, 444));
        // The outer size is the client size plus the designed frame: 584 + 16 = 600 wide and 444 +
        // 35 = 479 high.
        QCOMPARE(FormAbout->DesignOuterSize(), QSize(600, 479));
        QCOMPARE(FormAbout->palette().color(QPalette::Window), clOlive);
        QCOMPARE(FormAbout->font().family(), SansSerifFamily());
        QCOMPARE(FormAbout->font().pixelSize(), 11);
        QVERIFY(!FormAbout->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!FormAbout->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }

    // The design boxes, as built, before any resize rule ran.
    void designGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("box");
        // The count guards the fixture itself: a row lost or newly marked sizedToText would
        // otherwise just drop out of the test unnoticed. Image1 is left to panel2Resize, which
        // computes its box from the panel's width.
        int rows = 0;
        for (const CardControl& row : m_layout) {
            if (row.sizedToText || row.name == u"Image1") // sized by their text, by the panel
                continue;
            QTest::newRow(qPrintable(row.name)) << row.name << row.parent << row.box;
            ++rows;
        }
        QCOMPARE(rows, 12);
    }
    void designGeometry() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, box);
        TFormAbout fresh; // never shown: the boxes as designed
        // findChild searches the whole tree, so finding the control says nothing about its place
        // in it. Its geometry is relative to its parent, so parent and box have to be checked
        // together to fix the position.
        auto* control = fresh.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), box);
    }

    void drawingAndTabOrder() {
        // The order of a widget's children is their stacking order, later ones being drawn over
        // earlier ones. Image1 must therefore come after Label1 for the banner to cover it. Unlike
        // findChildren, children() lists direct children only.
        QStringList panel2;
        for (QObject* child : FormAbout->Panel2->children())
            if (child->isWidgetType())
                panel2 << child->objectName();
        QCOMPARE(panel2, (QStringList{"Label1", "Label2", "Label3", "Label4", "Image1", "Image2",
                                      "Image3", "Label5", "Label6", "Label8", "Label7"}));
        // The focus chain also contains widgets that take no focus, so this asks for Button1
        // directly after Button5, which is stricter than the order the Tab key shows.
        QCOMPARE(FormAbout->Button5->nextInFocusChain(), FormAbout->Button1);
        QStringList focusable;
        for (QWidget* child : FormAbout->findChildren<QWidget*>())
            if (child->focusPolicy() != Qt::NoFocus)
                focusable << child->objectName();
        // Sorted because findChildren answers in tree order, which is not the subject here; only
        // the set of focusable widgets counts.
        focusable.sort();
        QCOMPARE(focusable, (QStringList{"Button1", "Button5"}));
    }

    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unicodeFace");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QColor>("color"); // invalid: the window-text colour
        // A default-constructed QColor is invalid. labels() takes that as a request to compare
        // with the window's own text colour instead of a fixed one.
        const QColor windowText;
        QTest::newRow("Label1") << "Label1"
                                << "Балансировочный комплекс" << false << 19 << windowText;
        QTest::newRow("Label2") << "Label2"
                                << "\" Тримон \"" << false << 32 << clYellow;
        QTest::newRow("Label3") << "Label3"
                                << "версия 3.05 Русская" << false << 24 << clYellow;
        QTest::newRow("Label4") << "Label4"
                                << "разработано \"ООО \"Ротаргис\"" << false << 24 << clYellow;
        QTest::newRow("Label5") << "Label5"
                                << "2013" << true << 48 << clYellow;
        // An empty text in a row is a mark, not an expected value: labels() then requires only
        // that the label shows something. The same goes for Label8 and Label7.
        QTest::newRow("Label6") << "Label6"
                                << "" << false << 16 << clMaroon;
        QTest::newRow("Label8") << "Label8"
                                << "" << false << 16 << clMaroon;
        QTest::newRow("Label7") << "Label7"
                                << "" << false << 24 << clYellow;
    }
    void labels() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, unicodeFace);
        QFETCH(int, pixelSize);
        QFETCH(QColor, color);
        // The search starts at Panel2, so a label moved to another panel is reported as missing.
        auto* label = FormAbout->Panel2->findChild<TLabel*>(name);
        QVERIFY(label);
        if (text.isEmpty()) // the maker's lines are settings of the build
            QVERIFY(!label->text().isEmpty());
        else
            QCOMPARE(label->text(), text);
        QCOMPARE(label->font().family(), unicodeFace ? UnicodeFamily() : SansSerifFamily());
        QCOMPARE(label->font().pixelSize(), pixelSize);
        QVERIFY(label->font().bold());
        QVERIFY(!label->font().underline());
        QCOMPARE(label->palette().color(QPalette::WindowText),
                 color.isValid() ? color : FormAbout->palette().color(QPalette::WindowText));
        QVERIFY(!label->autoFillBackground()); // transparent
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(!label->wordWrap());
    }

    void contactLinesSizeToText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QStringList names;
        for (const CardControl& row : m_layout)
            if (row.sizedToText) {
                QTest::newRow(qPrintable(row.name)) << row.name << row.box.topLeft();
                names << row.name;
            }
        // Pins down which fixture rows are sized to their text. Without it, a fixture with no such
        // rows would leave the test below nothing to check.
        QCOMPARE(names, (QStringList{"Label6", "Label8"}));
    }
    void contactLinesSizeToText() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        auto* label = FormAbout->Panel2->findChild<TLabel*>(name);
        QVERIFY(label);
        // Only the position comes from the fixture. The size depends on the build's text and on
        // the font's metrics, so it is compared with the label's own size hint.
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->size(), label->sizeHint());
    }

    void buttonsAndPanels() {
        for (TButton* button : {FormAbout->Button5, FormAbout->Button1}) {
            QCOMPARE(button->font().pixelSize(), 19);
            QVERIFY(button->font().bold());
        }
        QCOMPARE(FormAbout->Button5->text(), QStringLiteral("F10 - Выход"));
        QCOMPARE(FormAbout->Button1->text(), QStringLiteral("F1 - Справка"));
        for (TPanel* panel : {FormAbout->Panel1, FormAbout->Panel2}) {
            QCOMPARE(panel->palette().color(QPalette::Window), clBlue);
            // This one-pixel line is what sets the banner in from the panel's edge: panel2Resize
            // expects Image1 at x 1 and 2 pixels narrower than the panel.
            QCOMPARE(panel->lineWidth(), 1);
        }
    }

    void pictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("pictureSize");
        // These are the sizes of the pictures themselves, not of their boxes. At the design width
        // the 992 x 280 banner is shown in a box of 582 x 96.
        QTest::newRow("Image1 banner") << "Image1" << QSize(992, 280);
        QTest::newRow("Image2 gear") << "Image2" << QSize(216, 217);
        QTest::newRow("Image3 gear") << "Image3" << QSize(216, 217);
    }
    void pictures() {
        QFETCH(QString, name);
        QFETCH(QSize, pictureSize);
        auto* image = FormAbout->Panel2->findChild<TImage*>(name);
        QVERIFY(image);
        QCOMPARE(image->pixmap().size(), pictureSize);
        QVERIFY(image->hasScaledContents()); // stretched to the box
    }

    // The resize rule at the design width and on a widened window; the banner stays aligned
    // to the top inside the bevel and hides Label1.
    void panel2Resize_data() {
        QTest::addColumn<int>("clientWidth");
        QTest::newRow("design width") << 584;
        QTest::newRow("widened") << 700;
        QTest::newRow("narrowed") << 500;
    }
    // At a client width of 700, for instance, the listed labels become 699 wide, Button1 moves to
    // x 518 and the banner becomes 698 wide, while Button5, the two gears and the contact lines
    // stay at their designed places.
    void panel2Resize() {
        QFETCH(int, clientWidth);
        ModalWatchdog watchdog({FormAbout});
        WhenModalIsUp([&] {
            FormAbout->resize(clientWidth, 444);
            // Lets the event loop run so that the resize and whatever follows from it are done
            // before the measurements.
            QTest::qWait(10);
            const int width = FormAbout->Panel2->width();
            QCOMPARE(width, clientWidth);
            for (TLabel* label : {FormAbout->Label1, FormAbout->Label2, FormAbout->Label3,
                                  FormAbout->Label4, FormAbout->Label5, FormAbout->Label7})
                QCOMPARE(label->width(), width - 1);
            // Label5 keeps its negative x while its width follows the panel, so its centred text
            // stays left of the panel's middle: at the design width its centre is -24 + 583 / 2 =
            // 267.5, against 292 for the panel.
            QCOMPARE(FormAbout->Label5->x(), -24);
            QCOMPARE(FormAbout->Button1->pos(), QPoint(width - 182, 7));
            QCOMPARE(FormAbout->Button5->geometry(), LayoutRow(m_layout, "Button5").box);
            QCOMPARE(FormAbout->Image1->geometry(), QRect(1, 1, width - 2, 96));
            // The banner covers Label1's lines, drawn over it.
            QVERIFY(FormAbout->Image1->y() <= FormAbout->Label1->y());
            // QRect::bottom() is y + height - 1, here 1 + 96 - 1 = 96, so Label1 must end at or
            // above pixel row 96.
            QVERIFY(FormAbout->Image1->geometry().bottom() >=
                    FormAbout->Label1->geometry().bottom());
            QCOMPARE(FormAbout->Image2->geometry(), LayoutRow(m_layout, "Image2").box);
            QCOMPARE(FormAbout->Image3->geometry(), LayoutRow(m_layout, "Image3").box);
            QCOMPARE(FormAbout->Label6->pos(), LayoutRow(m_layout, "Label6").box.topLeft());
            QCOMPARE(FormAbout->Label8->pos(), LayoutRow(m_layout, "Label8").box.topLeft());
            QCOMPARE(FormAbout->Panel1->geometry(), QRect(0, 384, width, 60));
        });
        // Closing is a separate action because a failed QCOMPARE above leaves its lambda early. A
        // close at the end of that lambda would then be skipped, and the showing would not end by
        // itself.
        WhenModalIsUp([&] { FormAbout->Close(); }, 50);
        FormAbout->ShowModal();
        // FormAbout outlives this row, so the design size is put back for the next row and the
        // later cases.
        FormAbout->resize(584, 444);
        QVERIFY(!watchdog.Fired());
    }

    void closingKeys_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        AddModifierRows("F10", Qt::Key_F10);
    }
    void closingKeys() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        ModalWatchdog watchdog({FormAbout});
        bool closed = false;
        WhenModalIsUp([&] {
            PressKey(FormAbout, key, modifiers);
            // Read immediately after the key press. Once ShowModal has returned, the window is
            // hidden whatever closed it, so a later reading could not tell the key's effect.
            closed = !FormAbout->isVisible();
        });
        FormAbout->ShowModal();
        QVERIFY(!watchdog.Fired());
        QVERIFY(closed);
    }

    // F1 asks for the manual (again each time); it never closes the window or opens a
    // second about window.
    void f1OpensManual_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        AddModifierRows("F1", Qt::Key_F1);
    }
    void f1OpensManual() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        FakeOpener opener(true);
        // NSOForm is watched too, because a refused document brings up that window over this one,
        // and it is modal as well.
        ModalWatchdog watchdog({FormAbout, NSOForm});
        bool stayedOpen = false;
        WhenModalIsUp([&] {
            PressKey(FormAbout, key, modifiers);
            PressKey(FormAbout, key, modifiers);
            stayedOpen = FormAbout->isVisible() && !NSOForm->isVisible();
            FormAbout->Close();
        });
        FormAbout->ShowModal();
        QVERIFY(!watchdog.Fired());
        QVERIFY(stayedOpen);
        // The names are compared and not just counted, so both presses must ask for the same bare
        // file name, without a folder.
        QCOMPARE(opener.names, (QStringList{"Rotekar_manual.pdf", "Rotekar_manual.pdf"}));
    }

    // One press, one viewer: the presses a held F1 repeats, and a press that comes while the
    // viewer is being started, ask for nothing more; a press of its own asks again.
    void f1PressOpensOneViewer_data() {
        QTest::addColumn<int>("presses");      // separate presses, one after the other
        QTest::addColumn<int>("repeats");      // repeated presses of a held key after each
        QTest::addColumn<bool>("flagged");     // the toolkit flags the repeats as such
        QTest::addColumn<bool>("duringStart"); // another press comes while a viewer starts
        QTest::addColumn<int>("requests");
        QTest::newRow("one press") << 1 << 0 << true << false << 1;
        QTest::newRow("held: one press, five repeats") << 1 << 5 << true << false << 1;
        QTest::newRow("held twice") << 2 << 5 << true << false << 2;
        // Each repeat a release and a press at one instant, which the toolkit did not see
        // as a pair.
        QTest::newRow("held, repeats not flagged") << 1 << 5 << false << false << 1;
        QTest::newRow("held twice, repeats not flagged") << 2 << 5 << false << false << 2;
        QTest::newRow("a press during the start") << 1 << 0 << true << true << 1;
        QTest::newRow("two presses, each during a start") << 2 << 0 << true << true << 2;
    }
    // Sends hand-made key events, because repeats, their flag and their timestamps have to be
    // controlled one by one. One press with five repeats is a press at 1000, pairs at 1040 to 1200
    // and the final release at 1270; a second press would follow at 1570.
    void f1PressOpensOneViewer() {
        QFETCH(int, presses);
        QFETCH(int, repeats);
        QFETCH(bool, flagged);
        QFETCH(bool, duringStart);
        QFETCH(int, requests);
        QStringList names;
        // The press queued while the opener works, as the display server queues a key
        // pressed while the program is busy.
        SetDocumentOpener([&](const QString& name) {
            names << name;
            // postEvent takes ownership of the event, hence the new. It only queues the press,
            // which is delivered when the event loop next runs, after the opener has returned.
            if (duringStart)
                QCoreApplication::postEvent(KeyTarget(FormAbout),
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, {}));
            return true;
        });
        ModalWatchdog watchdog({FormAbout, NSOForm});
        bool stayedOpen = false;
        WhenModalIsUp([&] {
            quint64 time = 1000; // the display server's milliseconds
            const auto send = [&](QEvent::Type type, bool autoRepeat) {
                // sendEvent delivers synchronously and takes no ownership, so the event may live
                // on the stack.
                QKeyEvent key(type, Qt::Key_F1, {}, QString(), autoRepeat);
                key.setTimestamp(time);
                QApplication::sendEvent(KeyTarget(FormAbout), &key);
            };
            for (int press = 0; press < presses; ++press) {
                send(QEvent::KeyPress, false);
                for (int repeat = 0; repeat < repeats; ++repeat) {
                    time += 40;
                    // Release and press carry the same timestamp. In the rows without the flag,
                    // that equality is the only sign that the pair is a repeat and not a new
                    // press.
                    send(QEvent::KeyRelease, flagged);
                    send(QEvent::KeyPress, flagged);
                }
                time += 70;
                send(QEvent::KeyRelease, false);
                time += 300;
                // Runs the event loop so that a press posted by the opener arrives now, before the
                // next separate press is sent.
                QTest::qWait(20);
            }
            stayedOpen = FormAbout->isVisible() && !NSOForm->isVisible();
            FormAbout->Close();
        });
        FormAbout->ShowModal();
        // The opener refers to local variables, so it has to go before the function can return.
        // That is why this stands ahead of the checks, each of which returns on failure.
        SetDocumentOpener({});
        QVERIFY(!watchdog.Fired());
        QVERIFY(stayedOpen);
        QCOMPARE(names.size(), requests);
    }

    // Keys without an effect of the window's own; Space does not press the focused button.
    void otherKeysIgnored_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        AddModifierRows("Esc", Qt::Key_Escape);
        AddModifierRows("Space", Qt::Key_Space);
        QTest::newRow("Insert") << Qt::Key_Insert << Qt::KeyboardModifiers();
        QTest::newRow("F9") << Qt::Key_F9 << Qt::KeyboardModifiers();
        QTest::newRow("F8") << Qt::Key_F8 << Qt::KeyboardModifiers();
        QTest::newRow("Q") << Qt::Key_Q << Qt::KeyboardModifiers();
    }
    void otherKeysIgnored() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        FakeOpener opener(true);
        ModalWatchdog watchdog({FormAbout});
        bool stayedOpen = false;
        WhenModalIsUp([&] {
            FormAbout->Button5->setFocus(); // Space would close if it pressed this button
            PressKey(FormAbout, key, modifiers);
            // Gives an effect that comes through the event loop time to appear before the window's
            // state is read.
            QTest::qWait(20);
            stayedOpen = FormAbout->isVisible();
            FormAbout->Close();
        });
        FormAbout->ShowModal();
        QVERIFY(!watchdog.Fired());
        QVERIFY(stayedOpen);
        QVERIFY(opener.names.isEmpty());
    }

    void buttonClicks_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("manualRequests");
        QTest::newRow("F10 - Выход") << "Button5" << true << 0;
        QTest::newRow("F1 - Справка") << "Button1" << false << 1;
    }
    void buttonClicks() {
        QFETCH(QString, button);
        QFETCH(bool, closes);
        QFETCH(int, manualRequests);
        FakeOpener opener(true);
        ModalWatchdog watchdog({FormAbout});
        bool closed = false;
        WhenModalIsUp([&] {
            QTest::mouseClick(FormAbout->findChild<TButton*>(button), Qt::LeftButton);
            closed = !FormAbout->isVisible();
            // Needed for the "F1 - Справка" row, where the click leaves the window open and
            // ShowModal would otherwise not return.
            FormAbout->Close();
        });
        FormAbout->ShowModal();
        QVERIFY(!watchdog.Fired());
        QCOMPARE(closed, closes);
        QCOMPARE(opener.names.size(), manualRequests);
    }

    // Between showings the window keeps the button the user left focused.
    void keepsFocusedButton() {
        ModalWatchdog watchdog({FormAbout});
        WhenModalIsUp([&] {
            FormAbout->Button5->setFocus();
            PressKey(FormAbout, Qt::Key_Tab); // to "F1 - Справка"
            PressKey(FormAbout, Qt::Key_F10);
        });
        FormAbout->ShowModal();
        QString focused;
        WhenModalIsUp([&] {
            focused = KeyTarget(FormAbout)->objectName();
            // Moves the focus back to Button5, because the window would carry Button1 over into
            // the cases that follow.
            FormAbout->Button5->setFocus();
            FormAbout->Close();
        });
        FormAbout->ShowModal();
        QVERIFY(!watchdog.Fired());
        QCOMPARE(focused, QStringLiteral("Button1"));
    }

    // A manual that cannot be opened: the warning over the about window, which is active
    // again afterwards.
    void manualFailureWarns() {
        FakeOpener opener(false);
        ModalWatchdog watchdog({FormAbout, NSOForm});
        QString warning;
        bool aboutBeneath = false;
        bool aboutAfter = false;
        WhenModalIsUp([&] {
            // Must be registered before F1 is pressed: the warning is modal, so PressKey returns
            // only after this inner action has closed it. For the same reason aboutAfter can be
            // read on the line after the press.
            WhenShown(NSOForm, [&] {
                warning = NSOForm->Label1->text();
                aboutBeneath = FormAbout->isVisible();
                PressKey(NSOForm, Qt::Key_Return);
            });
            PressKey(FormAbout, Qt::Key_F1);
            aboutAfter = FormAbout->isVisible() && !NSOForm->isVisible();
            FormAbout->Close();
        });
        FormAbout->ShowModal();
        QVERIFY(!watchdog.Fired());
        QCOMPARE(warning, kManualMissing);
        QVERIFY(aboutBeneath);
        QVERIFY(aboutAfter);
        QCOMPARE(opener.names.size(), 1);
    }

    // The desktop's opener, for real: no manual in the working folder, or a manual whose type
    // has no application registered, is refused at once.
    void desktopOpenerRefuses_data() {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("no file in the working folder") << false;
        QTest::newRow("file without an application for its type") << true;
    }
    void desktopOpenerRefuses() {
        QFETCH(bool, withFile);
        QTemporaryDir folder;
        QTemporaryDir emptyXdg;
        QVERIFY(folder.isValid() && emptyXdg.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        if (withFile) {
            // The file object lives only in this block, so it is closed and its content written
            // out before the desktop is asked to open it.
            QFile manual(QStringLiteral("Rotekar_manual.pdf"));
            QVERIFY(manual.open(QIODevice::WriteOnly));
            manual.write("%PDF-1.4\n%%EOF\n");
        }
        // An empty desktop database: no application for any type.
        const QByteArray names[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME",
                                    "XDG_CONFIG_DIRS"};
        QByteArray saved[4];
        for (int i = 0; i < 4; ++i) {
            // qgetenv gives a null array for an unset variable and an empty, non-null one for a
            // variable set to nothing. The restoring loop uses the difference to unset the first
            // kind and write back the second.
            saved[i] = qgetenv(names[i].constData());
            qputenv(names[i].constData(), emptyXdg.path().toLocal8Bit());
        }
        // The answer is only stored here. QVERIFY returns on failure, so it has to wait until the
        // environment and the working folder, which belong to the whole process, are restored.
        const bool opened = OpenWithDesktop(QStringLiteral("Rotekar_manual.pdf"));
        for (int i = 0; i < 4; ++i) {
            if (saved[i].isNull())
                qunsetenv(names[i].constData());
            else
                qputenv(names[i].constData(), saved[i]);
        }
        QDir::setCurrent(previous);
        QVERIFY(!opened);
    }

    // The whole path with the desktop's opener: the manual is not in the working folder.
    void missingManualWarnsForReal() {
        // No opener is installed in this case, so it depends on the earlier ones having removed
        // theirs. The empty temporary folder makes sure that no manual lies in the working folder.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        ModalWatchdog watchdog({FormAbout, NSOForm});
        QString warning;
        WhenModalIsUp([&] {
            WhenShown(NSOForm, [&] {
                warning = NSOForm->Label1->text();
                NSOForm->Close();
            });
            FormAbout->Button1->Click();
            FormAbout->Close();
        });
        FormAbout->ShowModal();
        // Leaves the temporary folder before its object deletes it at the end of the function, and
        // before a failed check can return.
        QDir::setCurrent(previous);
        QVERIFY(!watchdog.Fired());
        QCOMPARE(warning, kManualMissing);
    }
};

// The generated moc file is included after the class because the Q_OBJECT class is declared in a
// source file and not in a header.
ROTEKAR_WINDOW_TEST_MAIN(AboutWindowTest)
#include "tst_about_window.moc"
