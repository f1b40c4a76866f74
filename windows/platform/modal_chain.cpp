#include "modal_chain.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "application.h"
#include "form.h"

namespace rotekar::platform {

namespace {

// The modal windows shown now, the first opened first.
std::vector<QPointer<QWidget>> g_chain;

// The window the last modal run handed the activation back to. The toolkit reports that
// activation only later, so a modal window opened right after another one closed (the
// warnings of one reading pass) finds no active window and belongs to this one instead.
QPointer<QWidget> g_returnedTo;

bool Shown(const QWidget* window) {
    return window && window->isVisible();
}

} // namespace

QWidget* NextModalOwner() {
    if (QWidget* top = ModalChainTop())
        return top;
    if (QWidget* active = QApplication::activeWindow(); Shown(active))
        return active;
    if (Shown(g_returnedTo))
        return g_returnedTo;
    TApplication* app = Application();
    return app && Shown(app->MainForm()) ? app->MainForm() : nullptr;
}

namespace {

// The window manager keeps a transient window above its owner and minimises and restores
// the two together.
void SetTransientParent(QWidget* window, QWidget* owner) {
    window->winId(); // the native window, which carries the tie, must exist
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

} // namespace

void HandActivationTo(QWidget* window) {
    if (!Shown(window))
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

QWidget* ModalChainTop() {
    for (auto it = g_chain.rbegin(); it != g_chain.rend(); ++it)
        if (Shown(*it))
            return *it;
    return nullptr;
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
    SetTransientParent(window, m_owner);
    g_chain.emplace_back(window);
}

ModalRun::~ModalRun() {
    g_chain.erase(std::remove(g_chain.begin(), g_chain.end(), m_window), g_chain.end());
    g_chain.erase(std::remove(g_chain.begin(), g_chain.end(), nullptr), g_chain.end());
    // Without a window manager nothing hands the activation back: the owner takes the keys
    // again.
    if (Shown(m_owner)) {
        HandActivationTo(m_owner);
        g_returnedTo = m_owner;
    }
}

} // namespace rotekar::platform
