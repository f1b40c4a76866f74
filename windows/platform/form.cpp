#include "form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QScreen>

#include "application.h"
#include "controls.h"
#include "fonts.h"

namespace rotekar::platform {

namespace {

// The window the last modal run handed the activation back to. The toolkit reports that
// activation only later, so a modal window opened right after another one closed (the
// warnings of one reading pass) finds no active window and returns to this one instead.
QPointer<QWidget> g_returnedTo;

} // namespace

TForm::TForm(const QString& name, QSize designOuter, QSize designClient, TBorderIcons icons)
    : QWidget(nullptr), m_designOuter(designOuter) {
    setObjectName(name);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons == TBorderIcons::MinMaxClose)
        flags |= Qt::WindowMinMaxButtonsHint;
    setWindowFlags(flags);
    setFont(SansSerifFont(11));
    resize(designClient);
    if (TApplication* app = Application())
        app->RegisterForm(this);
}

TForm::~TForm() = default;

void TForm::SetColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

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
    Activate();
}

void TForm::Activate() {
    raise();
    activateWindow();
    // A window shown again while the platform still holds it as its focus window (the
    // offscreen platform does after a hide) gets no new activation event: activate it here,
    // so that its focused control gets the keys again.
    if (QGuiApplication::focusWindow() != windowHandle())
        return;
    if (QApplication::activeWindow() != this)
        QApplication::setActiveWindow(this);
    else if (!QApplication::focusWidget() && focusWidget())
        focusWidget()->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::ShowModal() {
    if (isVisible() || m_loop)
        return; // a window stands at most once in a chain of modal windows
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    if ((!previouslyActive || !previouslyActive->isVisible()) && g_returnedTo &&
        g_returnedTo->isVisible())
        previouslyActive = g_returnedTo;

    FormShow();
    PlaceAtFirstShow();
    setWindowModality(Qt::ApplicationModal);
    show();
    Activate();

    QEventLoop loop;
    m_loop = &loop;
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    setWindowModality(Qt::NonModal);

    if (previouslyActive && previouslyActive->isVisible()) {
        previouslyActive->raise();
        previouslyActive->activateWindow();
        g_returnedTo = previouslyActive;
    }
}

void TForm::FormKeyDown(QObject*, int&, Qt::KeyboardModifiers) {}

void TForm::FormKeyUp(QObject*, int& key, Qt::KeyboardModifiers) {
    key = 0;
}

void TForm::closeEvent(QCloseEvent* event) {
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
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    AlignChildren(this, rect());
}

} // namespace rotekar::platform
