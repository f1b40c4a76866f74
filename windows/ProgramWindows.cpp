#include "ProgramWindows.h"

#include <QApplication>
#include <QIcon>

#include "NSOUnit.h"
#include "Unit0.h"
#include "Unit1.h"
#include "UnitAbout.h"
#include "pictures.h"

QIcon ProgramIcon() {
    return QIcon(rotekar::assets::IconPicture());
}

void CreateProgramWindows() {
    QApplication::setWindowIcon(ProgramIcon()); // every window's
    Form0 = new TForm0;
    Form1 = new TForm1;
    FormAbout = new TFormAbout;
    NSOForm = new TNSOForm;
}
