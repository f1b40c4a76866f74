// The application object: owns the event loop and the windows, gives every window key
// preview, and catches errors raised inside event handlers at the event dispatch.
#pragma once

#include <QApplication>
#include <functional>

class QWidget;

namespace rotekar::platform {

class TForm;

class TApplication : public QApplication {
    Q_OBJECT
  public:
    TApplication(int& argc, char** argv);

    // The first window created becomes the main window; closing it ends the run.
    void RegisterForm(TForm* form);
    TForm* MainForm() const { return m_mainForm; }

    // Shows the main window and processes events until the main window has closed.
    int Run();

    // Runs an event handler; an error it raises is shown in the error box and the
    // program goes on.
    void Dispatch(const std::function<void()>& handler);

    // The application's general error box: the error's text, an OK button.
    void ShowException(const QString& text);

    bool notify(QObject* receiver, QEvent* event) override;

    // True while a window's FormKeyDown handles a press that the keyboard repeats because
    // the key is held down.
    bool PreviewedKeyRepeats() const { return m_keyRepeats; }

    // The error box (for tests: the box that is up, or nullptr).
    static QWidget* ActiveErrorBox();

  private:
    TForm* m_mainForm = nullptr;
    bool m_keyRepeats = false;
    // The last key release: a held key repeats as a release and a press at the same instant.
    int m_releasedKey = 0;
    quint64 m_releasedAt = 0;
};

// The one application object, once created.
TApplication* Application();

} // namespace rotekar::platform
