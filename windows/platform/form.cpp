#include "form.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "application.h"
#include "controls.h"
#include "fonts.h"
#include "modal_chain.h"
#include "native_focus.h"

namespace rotekar::platform {

namespace {

// How long a native window may stay unshown before it counts as taken away: a window manager
// that minimises a window or moves it to another desktop reports the new state before the
// window disappears, well within this time.
constexpr int NativeWindowGraceMs = 500;

// Asks a covered window to give back its store once the paints already asked for are done.
const QEvent::Type GiveBackStoreEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

TForm::TForm(const QString& name, QSize designOuter, QSize designClient, TBorderIcons icons,
             TFormRole role)
    : QWidget(nullptr), m_designOuter(designOuter), m_role(role) {
    setObjectName(name);
    const bool main = role == TFormRole::MainWindow;
    Qt::WindowFlags flags = (main ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (icons == TBorderIcons::MinMaxClose)
        flags |= Qt::WindowMinMaxButtonsHint;
    setWindowFlags(flags);
    setFont(SansSerifFont(11));
    resize(designClient);
    if (TApplication* app = Application())
        app->RegisterForm(this);
}

TForm::~TForm() = default;

QPoint TForm::FirstShowPosition() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    return {std::max(0, (screenSize.width() - m_designOuter.width()) / 2),
            std::max(0, (screenSize.height() - m_designOuter.height()) / 2)};
}

void TForm::PlaceAtFirstShow() {
    if (m_placed)
        return; // later showings keep the place and size the user left
    m_placed = true;
    move(FirstShowPosition());
}

void TForm::Show() {
    if (isVisible())
        return;
    FormShow();
    PlaceAtFirstShow();
    show();
    WatchNativeWindow();
    HandActivationTo(this);
}

void TForm::ShowModal() {
    if (isVisible() || m_loop)
        return; // a window stands at most once in a chain of modal windows
    FormShow();
    PlaceAtFirstShow();
    setWindowModality(Qt::ApplicationModal);
    {
        const ModalRun run(this);
        show();
        WatchNativeWindow();
        HandActivationTo(this);
        // The calculator hides the whole splash window: its store (1.1 MB, shared with the X
        // server) is given back while the calculator stands over it.
        QPointer<TForm> owner = qobject_cast<TForm*>(run.Owner());
        if (owner) {
            owner->m_coveredBy = this;
            QCoreApplication::postEvent(owner, new QEvent(GiveBackStoreEvent),
                                        Qt::LowEventPriority);
        }

        QEventLoop loop;
        m_loop = &loop;
        if (isVisible())
            loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
        if (owner && owner->m_coveredBy == this)
            owner->m_coveredBy = nullptr;
    }
    setWindowModality(Qt::NonModal);
    if (std::exchange(m_nativeWindowLost, false))
        destroy(); // the next showing makes a new native window
}

void TForm::WatchNativeWindow() {
    ++m_showings;
    if (QWindow* handle = windowHandle())
        handle->installEventFilter(this); // once: a second install replaces the first
}

bool TForm::BeneathModalChain() const {
    const QWidget* top = ModalChainTop();
    return top && top != this;
}

bool TForm::Covered() const {
    return m_coveredBy && m_coveredBy->isVisible() && !m_coveredBy->isMinimized() &&
           m_coveredBy->frameGeometry().contains(frameGeometry());
}

void TForm::GiveBackStoreWhileCovered() {
    if (!Covered())
        return;
    if (QBackingStore* store = backingStore())
        store->resize(QSize(0, 0));
}

bool TForm::event(QEvent* event) {
    if (event->type() == GiveBackStoreEvent) {
        GiveBackStoreWhileCovered();
        return true;
    }
    const bool done = QWidget::event(event);
    // A covered window repainted (its activation changed, say) gives its store back again.
    if (event->type() == QEvent::UpdateRequest)
        GiveBackStoreWhileCovered();
    return done;
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != windowHandle())
        return QWidget::eventFilter(watched, event);
    // The window manager's close request reaches the native window first. A window beneath
    // the chain of modal windows refuses it here: while its own close runs the chain above
    // it (the splash window's close runs the calculator), the toolkit would accept the
    // request without asking the window again.
    if (event->type() == QEvent::Close && BeneathModalChain()) {
        event->ignore();
        PassActivationUp(this);
        return true;
    }
    // An exposed window whose store was given back has nothing to show the X server from:
    // it is repainted in full, and its store sized anew.
    if (event->type() == QEvent::Expose && isVisible() && windowHandle()->isExposed())
        if (const QBackingStore* store = backingStore(); store && store->size() != size())
            update();
    if (event->type() == QEvent::Expose && isVisible() && !windowHandle()->isExposed())
        QTimer::singleShot(NativeWindowGraceMs, this, [this, showing = m_showings] {
            if (showing == m_showings) // not hidden and shown again meanwhile
                NativeWindowMayBeGone();
        });
    return QWidget::eventFilter(watched, event);
}

bool TForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // The toolkit hands this focus on to the window on top without activating this one; a
    // minimised window on top would stay minimised.
    if (IsNativeFocusIn(eventType, message) && BeneathModalChain())
        PassActivationUp(this);
    return QWidget::nativeEvent(eventType, message, result);
}

void TForm::NativeWindowMayBeGone() {
    const QWindow* handle = windowHandle();
    if (!handle || handle->isExposed() || !isVisible() || isMinimized() || BeneathModalChain())
        return;
    // The window that takes the input is gone from the screen, and the windows beneath it
    // are disabled: end it as its close would, so that the program stays usable or ends.
    if (m_loop)
        m_nativeWindowLost = true;
    Close();
}

void TForm::FormKeyDown(QObject*, int&, Qt::KeyboardModifiers) {}

void TForm::FormKeyUp(QObject*, int& key, Qt::KeyboardModifiers) {
    key = 0;
}

void TForm::closeEvent(QCloseEvent* event) {
    // Only the window manager can ask a window beneath the chain of modal windows to close
    // (its handlers get no input): the top of the chain stays in charge.
    if (BeneathModalChain()) {
        event->ignore();
        PassActivationUp(this);
        return;
    }
    if (m_closing) { // a close request while the close handler still runs
        event->ignore();
        return;
    }
    m_closing = true;
    if (TApplication* app = Application())
        app->Dispatch([this] { FormClose(); });
    else
        FormClose();
    m_closing = false;
    event->accept();
    if (TApplication* app = Application(); app && app->MainForm() == this)
        QCoreApplication::quit();
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden window is no longer the active one, as a window manager would have it; the
    // offscreen platform leaves it active, and its next showing would then get no focus.
    if (!event->spontaneous() && QApplication::activeWindow() == this)
        QApplication::setActiveWindow(nullptr);
    // A minimised window is hidden spontaneously; only a real close ends the modal run.
    if (!event->spontaneous() && m_loop)
        m_loop->quit();
    // A closed window gives back its picture of itself (the calculator's: 1.9 MB, shared with
    // the X server); the toolkit keeps it for the hidden window, yet paints the whole window
    // afresh when it is shown again. An empty store is sized again at that first paint.
    if (!event->spontaneous())
        if (QBackingStore* store = backingStore())
            store->resize(QSize(0, 0));
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        PassActivationUp(this);
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    AlignChildren(this, rect());
}

} // namespace rotekar::platform
