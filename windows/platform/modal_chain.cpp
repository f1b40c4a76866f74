#include "modal_chain.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "application.h"
#include "form.h"

namespace rotekar::platform {

namespace {

bool Shown(const QWidget* window) {
    return window && window->isVisible();
}

// The window manager keeps a transient window above its owner and minimises and restores
// the two together.
void TieToOwner(QWidget* window, QWidget* owner) {
    window->winId(); // the native window, which carries the tie, must exist
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

void Untie(QWidget* window) {
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(nullptr);
}

} // namespace

QWidget* ModalChainTop() {
    // Every window of the chain is application-modal while it is shown; the toolkit keeps
    // them in the order they were shown, minimised ones included.
    return QApplication::activeModalWidget();
}

QWidget* NextModalOwner() {
    TApplication* app = Application();
    if (QWidget* form = app ? app->HandlerForm() : nullptr; Shown(form))
        return form;
    if (QWidget* top = ModalChainTop())
        return top;
    return app && Shown(app->MainForm()) ? app->MainForm() : nullptr;
}

void HandActivationTo(QWidget* window) {
    if (!Shown(window))
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    // A window shown again while the platform still holds it as its focus window (the
    // offscreen platform does after a hide) gets no new activation event: activate it here,
    // so that its focused control gets the keys again.
    if (QGuiApplication::focusWindow() != window->windowHandle())
        return;
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    else if (!QApplication::focusWidget() && window->focusWidget())
        window->focusWidget()->setFocus(Qt::ActiveWindowFocusReason);
}

void PassActivationUp(QWidget* window) {
    QWidget* top = ModalChainTop();
    if (!top || !window || window == top || window->window() == top)
        return;
    // Once the activation event has been dealt with: the window manager may still be busy
    // with the window it activated.
    QTimer::singleShot(0, top, [top = QPointer<QWidget>(top)] {
        if (top && top == ModalChainTop())
            HandActivationTo(top);
    });
}

ModalRun::ModalRun(QWidget* window) : m_window(window), m_owner(NextModalOwner()) {
    if (m_owner == window)
        m_owner = nullptr;
    TieToOwner(window, m_owner);
}

ModalRun::~ModalRun() {
    if (m_window)
        Untie(m_window);
    // Without a window manager nothing hands the activation back: the owner takes the keys
    // again.
    HandActivationTo(m_owner);
}

} // namespace rotekar::platform
