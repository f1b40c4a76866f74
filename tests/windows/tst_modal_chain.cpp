// The chain of modal windows: each modal window is tied to the window that opened it, the
// window beneath hands any activation to the top, a minimised top comes back, and the window
// manager cannot close a window beneath the chain.
#include <QCloseEvent>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <xcb/xproto.h>

#include "NSOUnit.h"
#include "Unit0.h"
#include "Unit1.h"
#include "UnitAbout.h"
#include "modal_chain.h"
#include "modal_test_helpers.h"
#include "window_test_support.h"

using namespace rotekar::platform;

Q_DECLARE_METATYPE(TForm*)
Q_DECLARE_METATYPE(TFormRole)

namespace {

// Who each window was tied to, and what stood on top, while the chain was up.
struct ChainSeen {
    QWindow* calculatorOwner = nullptr;
    QWindow* aboutOwner = nullptr;
    QWindow* messageOwner = nullptr;
    QWidget* topWithMessage = nullptr;
};

QWindow* TransientParent(QWidget* window) {
    return window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
}

// The X11 window manager gives `window` the input focus (a click on it): the FocusIn event,
// delivered to the window as the X11 platform delivers its native events.
void GiveX11Focus(TForm* window) {
    xcb_focus_in_event_t focusIn{};
    focusIn.response_type = XCB_FOCUS_IN;
    focusIn.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    focusIn.event = static_cast<xcb_window_t>(window->winId());
    focusIn.mode = XCB_NOTIFY_MODE_NORMAL;
    qintptr result = 0;
    window->nativeEvent(QByteArrayLiteral("xcb_generic_event_t"), &focusIn, &result);
}

// The window manager's close request (the title bar's close button, Alt+F4), by the
// platform's path.
void CloseFromWindowManager(QWidget* window) {
    window->windowHandle()->close();
}

} // namespace

class ModalChainTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        Form0->Show();
        Form0->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form0);
    }

    // The role is given when the form is made: a form made later in the dialog's role is a
    // dialog too, and the main window stays the splash window.
    void onlyTheMainWindowIsNoDialog_data() {
        QTest::addColumn<TForm*>("window");
        QTest::addColumn<TFormRole>("role");
        QTest::addColumn<Qt::WindowType>("type");
        QTest::newRow("splash") << static_cast<TForm*>(Form0) << TFormRole::MainWindow
                                << Qt::Window;
        QTest::newRow("calculator")
            << static_cast<TForm*>(Form1) << TFormRole::Dialog << Qt::Dialog;
        QTest::newRow("about") << static_cast<TForm*>(FormAbout) << TFormRole::Dialog << Qt::Dialog;
        QTest::newRow("message") << static_cast<TForm*>(NSOForm) << TFormRole::Dialog << Qt::Dialog;
    }
    void onlyTheMainWindowIsNoDialog() {
        QFETCH(TForm*, window);
        QFETCH(TFormRole, role);
        QFETCH(Qt::WindowType, type);
        QCOMPARE(window->Role(), role);
        QCOMPARE(window->windowType(), type);
        QCOMPARE(Application()->MainForm(), Form0);
    }

    // Each warning of one reading pass belongs to the calculator, whose handler shows them
    // one after the other, although the calculator gets the activation back from the first
    // only later; and a finished run leaves no tie behind.
    void warningsOfOnePassBelongToTheCalculator() {
        auto owners = std::make_shared<QList<QWindow*>>();
        auto calculatorTieAfterWarnings = std::make_shared<QWindow*>(Form0->windowHandle());
        ModalWatchdog watchdog({Form1, NSOForm});
        const std::function<void()> dismissWarnings = [owners, &dismissWarnings] {
            owners->append(TransientParent(NSOForm));
            NSOForm->Close();
            if (owners->size() < 2)
                WhenShown(NSOForm, dismissWarnings);
        };
        WhenShown(Form1, [&, calculatorTieAfterWarnings] {
            Form1->EditV10->setText(QStringLiteral("x"));
            Form1->EditF10->setText(QStringLiteral("y"));
            WhenShown(NSOForm, dismissWarnings);
            QTest::keyClick(KeyTarget(Form1), Qt::Key_F9);
            *calculatorTieAfterWarnings = TransientParent(NSOForm);
            Form1->EditV10->setText(QStringLiteral("7,2"));
            Form1->EditF10->setText(QStringLiteral("238"));
            Form1->Close();
        });
        Form1->ShowModal();
        QVERIFY(!watchdog.Fired());
        QCOMPARE(*owners, (QList<QWindow*>{Form1->windowHandle(), Form1->windowHandle()}));
        QCOMPARE(*calculatorTieAfterWarnings, nullptr);
        QCOMPARE(TransientParent(Form1), nullptr);
        QCOMPARE(ModalChainTop(), nullptr);
    }

    // splash -> calculator -> about -> message: each is transient for the one beneath.
    void eachModalWindowBelongsToItsOpener() {
        auto seen = std::make_shared<ChainSeen>();
        ModalWatchdog watchdog({Form1, FormAbout, NSOForm});
        WhenShown(Form1, [seen] {
            seen->calculatorOwner = TransientParent(Form1);
            WhenShown(FormAbout, [seen] {
                seen->aboutOwner = TransientParent(FormAbout);
                WhenShown(NSOForm, [seen] {
                    seen->messageOwner = TransientParent(NSOForm);
                    seen->topWithMessage = ModalChainTop();
                    NSOForm->Close();
                });
                ShowWarning(QStringLiteral("Запрашиваемый документ не найден"));
                FormAbout->Close();
            });
            FormAbout->ShowModal();
            Form1->Close();
        });
        Form1->ShowModal();

        QVERIFY(!watchdog.Fired());
        QCOMPARE(seen->calculatorOwner, Form0->windowHandle());
        QCOMPARE(seen->aboutOwner, Form1->windowHandle());
        QCOMPARE(seen->messageOwner, FormAbout->windowHandle());
        QCOMPARE(seen->topWithMessage, NSOForm);
        QCOMPARE(ModalChainTop(), nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), Form0);
    }

    // Whatever activates a window beneath the chain, the top of the chain takes over, and
    // comes back first if it had been minimised: the about window and a warning alike,
    // shown from the splash window or from the calculator's calculate command. The window
    // beneath is activated as the toolkit does it (a click, the task list), or given the
    // focus by the X11 window manager on a click, which the toolkit hands on to the top
    // without activating the window beneath, and without bringing back a minimised top.
    void activatingTheWindowBeneathActivatesTheTop_data() {
        QTest::addColumn<TForm*>("top");
        QTest::addColumn<bool>("fromCalculator"); // shown by F9 in the calculator, else directly
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("x11FocusIn"); // else the toolkit's activation
        for (TForm* top : {static_cast<TForm*>(FormAbout), static_cast<TForm*>(NSOForm)})
            for (bool fromCalculator : {false, true}) {
                if (top == FormAbout && fromCalculator)
                    continue; // F9 in the calculator shows warnings only
                for (bool minimised : {false, true})
                    for (bool x11FocusIn : {false, true})
                        QTest::addRow("%s%s, %s, %s", qPrintable(top->objectName()),
                                      fromCalculator ? " from F9" : "",
                                      minimised ? "minimised" : "on screen",
                                      x11FocusIn ? "X11 focus-in beneath" : "activation beneath")
                            << top << fromCalculator << minimised << x11FocusIn;
            }
    }
    void activatingTheWindowBeneathActivatesTheTop() {
        QFETCH(TForm*, top);
        QFETCH(bool, fromCalculator);
        QFETCH(bool, minimised);
        QFETCH(bool, x11FocusIn);
        auto activeAfter = std::make_shared<QPointer<QWidget>>();
        auto minimisedAfter = std::make_shared<bool>(true);
        auto keysReachIt = std::make_shared<bool>(false);
        ModalWatchdog watchdog({Form1, top});
        TForm* beneath = fromCalculator ? static_cast<TForm*>(Form1) : Form0;
        WhenShown(top, [=] {
            QTRY_COMPARE(QApplication::activeWindow(), top);
            if (minimised)
                top->showMinimized();
            if (x11FocusIn)
                GiveX11Focus(beneath);
            else
                QApplication::setActiveWindow(beneath);
            // The hand-over comes once the event that brought it has been dealt with.
            (void)QTest::qWaitFor(
                [top] { return QApplication::activeWindow() == top && !top->isMinimized(); });
            *activeAfter = QApplication::activeWindow();
            *minimisedAfter = top->isMinimized();
            // Back on screen, it takes the keys: F10 closes either window.
            QTest::keyClick(KeyTarget(top), Qt::Key_F10);
            *keysReachIt = !top->isVisible();
            top->Close();
        });
        if (fromCalculator) {
            WhenShown(Form1, [] {
                Form1->EditV10->setText(QStringLiteral("x")); // one warning
                QTest::keyClick(KeyTarget(Form1), Qt::Key_F9);
                Form1->EditV10->setText(QStringLiteral("7,2"));
                Form1->Close();
            });
            Form1->ShowModal();
        } else if (top == NSOForm) {
            ShowWarning(QStringLiteral("Запрашиваемый документ не найден"));
        } else {
            top->ShowModal();
        }
        QVERIFY(!watchdog.Fired());
        QCOMPARE(activeAfter->data(), top);
        QVERIFY(!*minimisedAfter);
        QVERIFY(*keysReachIt);
    }

    // The window manager's close request for the splash window while its own close (F9)
    // runs the calculator above it: the toolkit would accept it without asking the window,
    // and the splash window would be gone beneath the calculator.
    void windowManagerCannotCloseTheSplashWhileItsCloseRuns() {
        auto kept = std::make_shared<bool>(false);
        ModalWatchdog watchdog({Form1});
        WhenShown(Form1, [kept] {
            for (int request = 0; request < 2; ++request) {
                QCloseEvent close; // as the platform delivers the window manager's request
                QCoreApplication::sendEvent(Form0->windowHandle(), &close);
            }
            QTest::qWait(50);
            *kept = Form0->isVisible() && Form0->windowHandle() &&
                    Form0->windowHandle()->handle() && Form1->isVisible() && Form1->InModalRun() &&
                    ModalChainTop() == Form1;
            Form1->Close();
        });
        QTest::keyClick(Form0->Button5, Qt::Key_F9);
        QVERIFY(!watchdog.Fired());
        QVERIFY(*kept);
        QVERIFY(!Form0->isVisible()); // the close that F9 began has completed
    }

    // The window manager's close of the splash window beneath the calculator changes
    // nothing: without the guard the splash window's close would end the program.
    void windowManagerCannotCloseAWindowBeneath() {
        auto stillModal = std::make_shared<bool>(false);
        ModalWatchdog watchdog({Form1});
        WhenShown(Form1, [stillModal] {
            CloseFromWindowManager(Form0);
            QTest::qWait(50);
            *stillModal = Form1->isVisible() && Form1->InModalRun() && Form0->isVisible();
            Form1->Close();
        });
        Form1->ShowModal();
        QVERIFY(!watchdog.Fired());
        QVERIFY(*stillModal);
        QVERIFY(Form0->isVisible());
    }
};

ROTEKAR_WINDOW_TEST_MAIN(ModalChainTest)

#include "tst_modal_chain.moc"
