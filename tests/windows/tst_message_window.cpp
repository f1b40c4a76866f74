// The message window: its layout, its keys, and ShowWarning's waiting and nesting.
#include <QImage>
#include <QPixmap>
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

const QString kManualMissing = QStringLiteral("Запрашиваемый документ не найден");

} // namespace

class MessageWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        SetDocumentOpener({});
        QVERIFY(!NSOForm->isVisible());
        QVERIFY(!FormAbout->isVisible());
    }

    void windowProperties() {
        QCOMPARE(NSOForm->windowTitle(), QStringLiteral("Предупреждение !!!"));
        QCOMPARE(NSOForm->size(), QSize(779, 146));
        QCOMPARE(NSOForm->DesignOuterSize(), QSize(795, 181));
        QCOMPARE(NSOForm->palette().color(QPalette::Window), clSilver);
        QVERIFY(NSOForm->autoFillBackground());
        QCOMPARE(NSOForm->font().family(), SansSerifFamily());
        QCOMPARE(NSOForm->font().pixelSize(), 11);
        QVERIFY(!NSOForm->font().bold());
        const Qt::WindowFlags flags = NSOForm->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void controlGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        const QList<CardControl> layout = WindowLayout(ROTEKAR_MESSAGE_LAYOUT);
        for (const CardControl& row : layout)
            QTest::newRow(qPrintable(row.name)) << row.name << row.box;
        QCOMPARE(layout.size(), 3);
    }
    void controlGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        auto* control = NSOForm->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), NSOForm);
        QCOMPARE(control->geometry(), box);
        // All three are centred on one vertical line of the client area (to a pixel or two).
        QVERIFY(std::abs(box.left() + box.right() + 1 - NSOForm->width()) <= 4);
    }

    void controlFonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QStringList names;
        for (const CardControl& row : WindowLayout(ROTEKAR_MESSAGE_LAYOUT))
            if (row.fontPixels != 0) {
                QTest::newRow(qPrintable(row.name)) << row.name << row.fontPixels << row.bold;
                names << row.name;
            }
        QCOMPARE(names, (QStringList{"Label1", "Button1"}));
    }
    void controlFonts() {
        QFETCH(QString, name);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        auto* control = NSOForm->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->font().family(), SansSerifFamily());
        QCOMPARE(control->font().pixelSize(), pixelSize);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->palette().color(QPalette::WindowText),
                 NSOForm->palette().color(QPalette::WindowText));
    }

    void labelAndButton() {
        QCOMPARE(NSOForm->Button1->text(), QStringLiteral("OK"));
        QVERIFY(NSOForm->Label1->alignment().testFlag(Qt::AlignHCenter));
        QVERIFY(!NSOForm->Label1->wordWrap());
        // The longest text of the program fits the label on one line.
        const QString longest = QStringLiteral("Неверно задан Fo3, пуск 4 !!!");
        QVERIFY(NSOForm->Label1->fontMetrics().horizontalAdvance(longest) <
                NSOForm->Label1->width());
    }

    void onlyButtonTakesFocus() {
        QStringList focusable;
        for (QWidget* child : NSOForm->findChildren<QWidget*>())
            if (child->focusPolicy() != Qt::NoFocus)
                focusable << child->objectName();
        QCOMPARE(focusable, QStringList{QStringLiteral("Button1")});
    }

    void errorSignUnscaled() {
        const auto* image = NSOForm->Image2;
        QVERIFY(!image->hasScaledContents());
        QVERIFY(image->alignment().testFlag(Qt::AlignLeft));
        QVERIFY(image->alignment().testFlag(Qt::AlignTop));
        const QImage sign = image->pixmap().toImage();
        QCOMPARE(sign.size(), QSize(84, 66));
        // Red disc within columns 17-64 and rows 7-54, white cross at its middle, silver
        // around it.
        QRect red;
        for (int y = 0; y < sign.height(); ++y)
            for (int x = 0; x < sign.width(); ++x)
                if (sign.pixelColor(x, y) == clRed)
                    red |= QRect(x, y, 1, 1);
        QVERIFY(QRect(17, 7, 48, 48).contains(red));
        QVERIFY2(red.width() >= 44 && red.height() >= 44, "the disc is about 48 px across");
        QCOMPARE(sign.pixelColor(41, 31), QColor(Qt::white));
        QCOMPARE(sign.pixelColor(2, 2), clSilver);
        QCOMPARE(sign.pixelColor(80, 60), clSilver);
    }

    // Every way of closing by key, with and without modifiers; ShowWarning returns after it.
    void closingKeys_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        AddModifierRows("Esc", Qt::Key_Escape);
        AddModifierRows("Insert", Qt::Key_Insert);
        AddModifierRows("F10", Qt::Key_F10);
        QTest::newRow("Enter presses OK") << Qt::Key_Return << Qt::KeyboardModifiers();
    }
    void closingKeys() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        ModalWatchdog watchdog({NSOForm});
        bool shownWithText = false;
        bool closedByKey = false;
        WhenModalIsUp([&] {
            shownWithText = NSOForm->isVisible() && NSOForm->Label1->text() == kManualMissing;
            PressKey(NSOForm, key, modifiers);
            closedByKey = !NSOForm->isVisible();
        });
        ShowWarning(kManualMissing);
        QVERIFY(!watchdog.Fired());
        QVERIFY(shownWithText);
        QVERIFY(closedByKey);
    }

    // Keys that have no effect of the window's own: the window stays and keeps its text.
    void otherKeysIgnored_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        AddModifierRows("Space", Qt::Key_Space);
        QTest::newRow("A") << Qt::Key_A << Qt::KeyboardModifiers();
        QTest::newRow("7") << Qt::Key_7 << Qt::KeyboardModifiers();
        QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers();
        QTest::newRow("Delete") << Qt::Key_Delete << Qt::KeyboardModifiers();
        for (Qt::Key key :
             {Qt::Key_F2, Qt::Key_F5, Qt::Key_F8, Qt::Key_F9, Qt::Key_F11, Qt::Key_F12})
            QTest::addRow("F%d", key - Qt::Key_F1 + 1) << key << Qt::KeyboardModifiers();
    }
    void otherKeysIgnored() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        ModalWatchdog watchdog({NSOForm, FormAbout});
        bool stillOpen = false;
        WhenModalIsUp([&] {
            PressKey(NSOForm, key, modifiers);
            QTest::qWait(20);
            stillOpen = NSOForm->isVisible() && !FormAbout->isVisible() &&
                        NSOForm->Label1->text() == QStringLiteral("x");
            NSOForm->Close();
        });
        ShowWarning(QStringLiteral("x"));
        QVERIFY(!watchdog.Fired());
        QVERIFY(stillOpen);
    }

    void okClickAndCloseBox_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("click on OK") << true;
        QTest::newRow("close box") << false;
    }
    void okClickAndCloseBox() {
        QFETCH(bool, byMouse);
        ModalWatchdog watchdog({NSOForm});
        bool closed = false;
        WhenModalIsUp([&] {
            if (byMouse)
                QTest::mouseClick(NSOForm->Button1, Qt::LeftButton);
            else
                NSOForm->close(); // the title bar's close button takes this path
            closed = !NSOForm->isVisible();
        });
        ShowWarning(QStringLiteral("x"));
        QVERIFY(!watchdog.Fired());
        QVERIFY(closed);
    }

    // F1 shows the about window over the message window; F10 there returns to the message
    // window, still open and still waited for.
    void f1OpensAboutOverMessage_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        AddModifierRows("F1", Qt::Key_F1);
    }
    void f1OpensAboutOverMessage() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        ModalWatchdog watchdog({FormAbout, NSOForm});
        bool returned = false;
        bool aboutOverMessage = false;
        bool backToMessage = false;
        WhenModalIsUp([&] {
            WhenShown(FormAbout, [&] {
                aboutOverMessage = FormAbout->isVisible() && NSOForm->isVisible() &&
                                   FormAbout->InModalRun() && NSOForm->InModalRun();
                PressKey(FormAbout, Qt::Key_F10);
            });
            PressKey(NSOForm, key, modifiers); // returns when the about window has closed
            backToMessage = !FormAbout->isVisible() && NSOForm->isVisible() && !returned &&
                            NSOForm->Label1->text() == QStringLiteral("first");
            PressKey(NSOForm, Qt::Key_Escape);
        });
        ShowWarning(QStringLiteral("first"));
        returned = true;
        QVERIFY(!watchdog.Fired());
        QVERIFY(aboutOverMessage);
        QVERIFY(backToMessage);
    }

    // The manual fails in an about window opened from the message window: the message
    // window is already open, so it keeps its text and is not shown again.
    void failedManualUnderMessageKeepsText() {
        int opened = 0;
        SetDocumentOpener([&](const QString&) {
            ++opened;
            return false;
        });
        ModalWatchdog watchdog({FormAbout, NSOForm});
        bool keptText = false;
        bool aboutStillOpen = false;
        WhenModalIsUp([&] {
            WhenShown(FormAbout, [&] {
                PressKey(FormAbout, Qt::Key_F1); // the manual fails
                keptText = NSOForm->Label1->text() == QStringLiteral("Неверно задан Vo1, пуск 1");
                aboutStillOpen = FormAbout->isVisible();
                PressKey(FormAbout, Qt::Key_F10);
            });
            PressKey(NSOForm, Qt::Key_F1);
            PressKey(NSOForm, Qt::Key_Escape);
        });
        ShowWarning(QStringLiteral("Неверно задан Vo1, пуск 1"));
        QVERIFY(!watchdog.Fired());
        QCOMPARE(opened, 1);
        QVERIFY(keptText);
        QVERIFY(aboutStillOpen);
    }

    void secondRequestWhileVisibleIgnored() {
        ModalWatchdog watchdog({NSOForm});
        bool showModalReturnedAtOnce = false;
        bool showWarningReturnedAtOnce = false;
        bool keptText = false;
        WhenModalIsUp([&] {
            NSOForm->ShowModal();
            showModalReturnedAtOnce = NSOForm->isVisible();
            ShowWarning(QStringLiteral("second"));
            showWarningReturnedAtOnce = NSOForm->isVisible();
            keptText = NSOForm->Label1->text() == QStringLiteral("first");
            NSOForm->Close();
        });
        ShowWarning(QStringLiteral("first"));
        QVERIFY(!watchdog.Fired());
        QVERIFY(showModalReturnedAtOnce);
        QVERIFY(showWarningReturnedAtOnce);
        QVERIFY(keptText);
    }

    // As in one reading pass: each warning is shown with its own text and waits for its own
    // dismissal before the next one comes.
    void warningsInARowEachWait() {
        ModalWatchdog watchdog({NSOForm}, 10000);
        QStringList log;
        const std::string texts[] = {"Неверно задан Vo1, пуск 1", "Неверно задан Fo3, пуск 4 !!!"};
        for (const std::string& text : texts) {
            WhenModalIsUp([&] {
                log << QStringLiteral("shown ") + NSOForm->Label1->text();
                PressKey(NSOForm, Qt::Key_Return);
            });
            ShowWarning(text); // the UTF-8 overload, as the calculation calls it
            log << QStringLiteral("returned");
        }
        QVERIFY(!watchdog.Fired());
        QCOMPARE(log, (QStringList{QStringLiteral("shown Неверно задан Vo1, пуск 1"),
                                   QStringLiteral("returned"),
                                   QStringLiteral("shown Неверно задан Fo3, пуск 4 !!!"),
                                   QStringLiteral("returned")}));
    }

    void comesBackWhereLeft() {
        ModalWatchdog watchdog({NSOForm});
        const QPoint place(37, 58);
        const QSize size(820, 190);
        WhenModalIsUp([&] {
            NSOForm->move(place);
            NSOForm->resize(size);
            PressKey(NSOForm, Qt::Key_Escape);
        });
        ShowWarning(QStringLiteral("a"));
        QPoint placeAgain;
        QSize sizeAgain;
        WhenModalIsUp([&] {
            placeAgain = NSOForm->pos();
            sizeAgain = NSOForm->size();
            PressKey(NSOForm, Qt::Key_Escape);
        });
        ShowWarning(QStringLiteral("b"));
        QVERIFY(!watchdog.Fired());
        QCOMPARE(placeAgain, place);
        QCOMPARE(sizeAgain, size);
        NSOForm->resize(779, 146);
    }
};

ROTEKAR_WINDOW_TEST_MAIN(MessageWindowTest)
#include "tst_message_window.moc"
