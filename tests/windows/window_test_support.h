// What every window test needs: the program's application object and its four windows,
// created as the program creates them, and a way to act inside a nested modal loop.
#pragma once

#include <QTest>
#include <QTimer>
#include <functional>

#include "ProgramWindows.h"
#include "application.h"

// Runs `action` once the event loop that is about to start (a modal window's) is running.
inline void WhenModalIsUp(std::function<void()> action, int delayMs = 0) {
    QTimer::singleShot(delayMs, std::move(action));
}

// main() for a window test: the real application object, then the four windows.
#define ROTEKAR_WINDOW_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char** argv) {                                                              \
        rotekar::platform::TApplication app(argc, argv);                                           \
        CreateProgramWindows();                                                                    \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
