// TForm: the window class all four windows derive from. Key preview (through the
// application object), a modal show that nests an event loop, first-show centring, and
// alignment of bottom/top/client-aligned children.
#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

class QEventLoop;

namespace rotekar::platform {

enum class TBorderIcons { CloseOnly, MinMaxClose };

// The main window is the application's: closing it ends the run. A dialog is only ever shown
// modally over the window whose handler showed it, and is transient for that one.
enum class TFormRole { MainWindow, Dialog };

class TForm : public QWidget {
    Q_OBJECT
  public:
    // designOuter: the window's size with frame and title bar; designClient: its client area.
    TForm(const QString& name, QSize designOuter, QSize designClient, TBorderIcons icons,
          TFormRole role);
    ~TForm() override;

    // Shows the window modally: the other windows are disabled and this call returns when
    // the window has been closed. A window that is already visible is not shown again.
    void ShowModal();
    // Shows the window without waiting (the main window at the start of the run).
    void Show();
    // Closes the window by the same path as its title bar's close button.
    void Close() { close(); }

    bool InModalRun() const { return m_loop != nullptr; }
    TFormRole Role() const { return m_role; }
    QSize DesignOuterSize() const { return m_designOuter; }

    // The platform's native events for the window (public, so that tests can deliver one as
    // the platform would): a window beneath the chain of modal windows that the window
    // system gives the focus to passes the activation up, as any activation of it does.
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

    // Key preview: every key press and release of the window comes here first. A handler
    // that sets key to 0 consumes it; by default presses go on and releases are consumed.
    virtual void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift);

  protected:
    // The window is about to be shown (before it is placed and becomes visible).
    virtual void FormShow() {}
    // The window closes, by whatever path; the close completes when this returns.
    virtual void FormClose() {}
    // Where the window goes the first time it is shown: by default centred on the screen.
    virtual QPoint FirstShowPosition() const;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlaceAtFirstShow();
    // Watches the native window for what other clients do to it (close requests, unmapping).
    void WatchNativeWindow();
    // The native window stopped being shown although the window is neither hidden nor
    // minimised: another client unmapped or destroyed it.
    void NativeWindowMayBeGone();
    bool BeneathModalChain() const;
    // The window shown modally over this one hides all of it: no part of this window's
    // picture of itself can be seen.
    bool Covered() const;
    // Gives back the window's picture of itself while it is covered; an expose or an update
    // repaints the window in full and sizes the store anew.
    void GiveBackStoreWhileCovered();

    QSize m_designOuter;
    TFormRole m_role;
    bool m_placed = false;
    bool m_closing = false;
    // Closed because another client took the native window away: a new one is made for the
    // next showing.
    bool m_nativeWindowLost = false;
    int m_showings = 0;
    QEventLoop* m_loop = nullptr;
    // The window shown modally over this one, while it is shown.
    QPointer<TForm> m_coveredBy;
};

} // namespace rotekar::platform
