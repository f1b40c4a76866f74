#include "application.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyleFactory>
#include <exception>

#include "fonts.h"
#include "form.h"
#include "keys.h"
#include "modal_chain.h"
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
    QMessageBox box(QMessageBox::Critical, applicationName(), text, QMessageBox::Ok,
                    NextModalOwner());
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setWindowModality(Qt::ApplicationModal);
    const ModalRun run(&box);
    g_errorBox = &box;
    box.exec();
    g_errorBox = nullptr;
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
            if (type == QEvent::KeyPress) {
                // The toolkit flags a repeat only when it found the repeated press already
                // queued behind the release; their equal time stamps tell it in any case.
                const bool repeats =
                    keyEvent->isAutoRepeat() ||
                    (keyEvent->timestamp() != 0 && keyEvent->timestamp() == m_releasedAt &&
                     keyEvent->key() == m_releasedKey);
                const QScopedValueRollback rollback(m_keyRepeats, repeats);
                Dispatch([&] { form->FormKeyDown(form, key, shift); });
            } else {
                m_releasedKey = keyEvent->key();
                m_releasedAt = keyEvent->timestamp();
                Dispatch([&] { form->FormKeyUp(form, key, shift); });
            }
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
