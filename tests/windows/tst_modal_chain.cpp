// The chain of modal windows: each modal window is tied to the window that opened it, the
// window beneath hands any activation to the top, a minimised top comes back, and the window
// manager cannot close a window beneath the chain.
#include <QCloseEvent>
#include <QTest>
#include <QWindow>
#include <memory>

#include "NSOUnit.h"
#include "Unit0.h"
#include "Unit1.h"
#include "UnitAbout.h"
#include "modal_chain.h"
#include "modal_test_helpers.h"
#include "window_test_support.h"

using namespace rotekar::platform;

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

    void onlyTheMainWindowIsNoDialog_data() {
        QTest::addColumn<QWidget*>("window");
        QTest::addColumn<Qt::WindowType>("type");
        QTest::newRow("splash") << static_cast<QWidget*>(Form0) << Qt::Window;
        QTest::newRow("calculator") << static_cast<QWidget*>(Form1) << Qt::Dialog;
        QTest::newRow("about") << static_cast<QWidget*>(FormAbout) << Qt::Dialog;
        QTest::newRow("message") << static_cast<QWidget*>(NSOForm) << Qt::Dialog;
    }
    void onlyTheMainWindowIsNoDialog() {
        QFETCH(QWidget*, window);
        QFETCH(Qt::WindowType, type);
        QCOMPARE(window->windowType(), type);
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
    // comes back first if it had been minimised.
    void activatingTheWindowBeneathActivatesTheTop_data() {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("top on screen") << false;
        QTest::newRow("top minimised") << true;
    }
    void activatingTheWindowBeneathActivatesTheTop() {
        QFETCH(bool, minimised);
        auto activeAfter = std::make_shared<QPointer<QWidget>>();
        auto minimisedAfter = std::make_shared<bool>(true);
        ModalWatchdog watchdog({FormAbout});
        WhenShown(FormAbout, [=] {
            QTRY_COMPARE(QApplication::activeWindow(), FormAbout);
            if (minimised)
                FormAbout->showMinimized();
            QApplication::setActiveWindow(Form0); // as a click or the task list would
            QTRY_COMPARE(QApplication::activeWindow(), FormAbout);
            *activeAfter = QApplication::activeWindow();
            *minimisedAfter = FormAbout->isMinimized();
            FormAbout->Close();
        });
        FormAbout->ShowModal();
        QVERIFY(!watchdog.Fired());
        QCOMPARE(activeAfter->data(), FormAbout);
        QVERIFY(!*minimisedAfter);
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
