// What the job window's tests share: a register of their own in a folder removed afterwards,
// the window on it, and its controls found by object name.
#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "job_window.h"
#include "machine_page.h"
#include "register/machines.h"
#include "register/register_file.h"

namespace rotekar::jobwindow::test {

inline reg::Register OpenScratchRegister(const QTemporaryDir& folder) {
    auto opened =
        reg::OpenRegister(folder.filePath(QStringLiteral("register.sqlite")).toStdString());
    if (auto* error = std::get_if<reg::RegisterError>(&opened))
        throw std::runtime_error(error->message);
    return std::move(std::get<reg::Register>(opened));
}

// Types `text` as keys into `widget`: each character a key press with its text, as a keyboard
// of any layout sends it (QTest::keyClicks takes Latin-1 only).
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

template <class T> T Value(reg::Outcome<T> outcome) {
    if (auto* error = std::get_if<reg::RegisterError>(&outcome))
        throw std::runtime_error(error->message);
    return std::move(std::get<T>(outcome));
}

// The window on a register of its own, shown and active, so that its keys reach it.
struct WindowOnRegister {
    QTemporaryDir folder;
    reg::Register reg = OpenScratchRegister(folder);
    std::unique_ptr<JobWindow> window;

    void Open() {
        window = std::make_unique<JobWindow>(reg, folder.path(), ",");
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            throw std::runtime_error("the window did not become active");
    }

    template <class T = QWidget> T* Find(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr)
            throw std::runtime_error(std::string("no control ") + name);
        return found;
    }
};

} // namespace rotekar::jobwindow::test
