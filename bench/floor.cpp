// The floor for the windowed program's start-up and memory figures: a bare Qt Widgets
// program that shows one empty dialog of the splash window's size and waits.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("floor"));
    dialog.resize(584, 495); // the client area of a 600 x 530 window with its frame
    dialog.show();
    return application.exec();
}
