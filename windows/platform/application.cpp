#include "application.h"

#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QStyleFactory>
#include <exception>

#include "fonts.h"
#include "form.h"
#include "keys.h"
#include "regional.h"

namespace rotekar::platform {

namespace {

TApplication* g_application = nullptr;
QPointer<QMessageBox> g_errorBox;

} // namespace

TApplication* Application() {
    return g_application;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    g_application = this;
    // One look on every desktop, so that sizes and colours are the same everywhere.
    setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // The end of the program is the close of the main window, not of the last window.
    setQuitOnLastWindowClosed(false);
    RegisterFonts();
    RereadDecimalSymbol();
    // The program's gear icon, for every window, in each size a desktop may ask for (the
    // resources come with rotekar_assets).
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/assets/icons/rotekar-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
}

void TApplication::RegisterForm(TForm* form) {
    if (!m_mainForm)
        m_mainForm = form;
}

int TApplication::Run() {
    if (m_mainForm)
        m_mainForm->Show();
    return exec();
}

void TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(QString::fromUtf8(error.what()));
    }
}

void TApplication::ShowException(const QString& text) {
    const QPointer<QWidget> previouslyActive = activeWindow();
    QMessageBox box(QMessageBox::Critical, applicationName(), text, QMessageBox::Ok,
                    previouslyActive);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setWindowModality(Qt::ApplicationModal);
    g_errorBox = &box;
    box.exec();
    g_errorBox = nullptr;
    // Without a window manager nothing hands the activation back: the window the error came
    // from takes the keys again.
    if (previouslyActive && previouslyActive->isVisible()) {
        previouslyActive->raise();
        previouslyActive->activateWindow();
    }
}

QWidget* TApplication::ActiveErrorBox() {
    return g_errorBox.data();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::LocaleChange && receiver == this)
        RereadDecimalSymbol();

    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && receiver->isWidgetType()) {
        // Key preview: the window sees the key before its focused control does.
        QPointer<TForm> form = qobject_cast<TForm*>(static_cast<QWidget*>(receiver)->window());
        if (form) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            int key = VirtualKeyFromQt(keyEvent->key());
            const Qt::KeyboardModifiers shift = keyEvent->modifiers();
            if (type == QEvent::KeyPress)
                Dispatch([&] { form->FormKeyDown(form, key, shift); });
            else
                Dispatch([&] { form->FormKeyUp(form, key, shift); });
            if (key == VK_NONE) { // consumed by the window
                event->accept();
                return true;
            }
        }
    }

    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(QString::fromUtf8(error.what()));
        return true;
    }
}

} // namespace rotekar::platform
