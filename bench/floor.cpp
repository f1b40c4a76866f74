// The floor for the windowed program's start-up and memory figures: a bare Qt Widgets
// program that shows one empty dialog of the splash window's size and waits. With --text
// the dialog shows one line of text as well: the part of the cost that any text brings
// (fontconfig's set-up, the font files, FreeType and HarfBuzz).
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("floor"));
    dialog.resize(584, 495); // the client area of a 600 x 530 window with its frame
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        new QLabel(QStringLiteral("floor"), &dialog);
    dialog.show();
    return application.exec();
}
