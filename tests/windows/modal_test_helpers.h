// Helpers for tests that drive the message and about windows inside their modal loops.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "form.h"

// The widget a real key press would go to: the focused control of `window`, else the window.
// A window shown a moment ago becomes active (and gives its control the focus) when its
// activation event has been processed; the platform may still deliver one for an earlier
// showing, which moves the focus back, so let those land first.
inline QWidget* KeyTarget(QWidget* window) {
    (void)QTest::qWaitForWindowActive(window, 1000);
    QTest::qWait(5); // activation events of earlier showings still on their way
    QWidget* focused = QApplication::focusWidget();
    return focused && focused->window() == window ? focused : window;
}

// Rows for one key alone and with each of Shift, Ctrl and Alt: no window looks at them.
inline void AddModifierRows(const char* keyName, Qt::Key key) {
    const std::pair<const char*, Qt::KeyboardModifiers> modifiers[] = {
        {"", Qt::NoModifier},
        {"+Shift", Qt::ShiftModifier},
        {"+Ctrl", Qt::ControlModifier},
        {"+Alt", Qt::AltModifier},
    };
    for (const auto& [suffix, modifier] : modifiers)
        QTest::addRow("%s%s", keyName, suffix) << key << modifier;
}

inline void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(KeyTarget(window), key, modifiers);
}

// Runs `action` once `form` is on screen (a modal window opened by a key press that is still
// to come); after two seconds it runs anyway, so that a window that never comes fails the
// test instead of hanging it.
inline void WhenShown(QWidget* form, std::function<void()> action, int triesLeft = 200) {
    QTimer::singleShot(10, [=] {
        if (form->isVisible() || triesLeft == 0)
            action();
        else
            WhenShown(form, action, triesLeft - 1);
    });
}

// Ends every modal run still open after `ms`, so that a window that fails to close fails the
// test instead of hanging it.
class ModalWatchdog {
  public:
    ModalWatchdog(std::initializer_list<rotekar::platform::TForm*> forms, int ms = 5000) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, list = std::vector(forms)] {
            m_fired = true;
            for (auto* form : list)
                if (form->isVisible())
                    form->hide();
        });
        m_timer.start(ms);
    }
    bool Fired() const { return m_fired; }

  private:
    QTimer m_timer;
    bool m_fired = false;
};
