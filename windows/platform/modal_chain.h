// The chain of modal windows. Each window shown modally belongs to its owner, the window
// whose event handler showed it: it is the window manager's transient for that one, so the
// two are kept one above the other and minimised and restored together. The top of the
// chain is the toolkit's active modal window. Whatever activates a window beneath the chain
// (a click, the task list, the window manager's own choice), the top of the chain takes the
// activation, coming back first if the window manager had minimised it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace rotekar::platform {

// Brings `window` back if minimised, raises it and gives it the activation: the one place
// the program hands the activation to a window.
void HandActivationTo(QWidget* window);

// The window that a modal window shown now belongs to: the form whose event handler is
// running. Outside any form's handler (a test, a timer) it is the window on top: the top of
// the chain, else the main window.
QWidget* NextModalOwner();

// The window on top of the chain of modal windows, or nullptr when none is shown.
QWidget* ModalChainTop();

// Called when `window` has become active: a window beneath the top of the chain passes the
// activation on to the top.
void PassActivationUp(QWidget* window);

// One modal showing of `window`, from before it is shown until it has been hidden again:
// ties it to its owner and, at the end, unties it and hands the activation back to the
// owner.
class ModalRun {
  public:
    explicit ModalRun(QWidget* window);
    ~ModalRun();
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

    QWidget* Owner() const { return m_owner; }

  private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_owner;
};

} // namespace rotekar::platform
