/*
 * Defines the shared window pointers, null until CreateProgramWindows runs, and the job that
 * outlasts each calculation.
 */
#include "ProgramWindows.h"

#include <QApplication>
#include <QIcon>

#include "NSOUnit.h"
#include "Unit0.h"
#include "Unit1.h"
#include "UnitAbout.h"
#include "balancing_job.h"
#include "fonts.h"
#include "picture.h"
#include "pictures.h"

TForm0* Form0 = nullptr;
TForm1* Form1 = nullptr;
TFormAbout* FormAbout = nullptr;
TNSOForm* NSOForm = nullptr;
rotekar::BalancingJob CalculatorJob;

// Each size is drawn, none scaled from another: the desktop picks the one it shows.
QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : rotekar::assets::WindowIconSizes)
        icon.addPixmap(rotekar::platform::LoadPicture(rotekar::assets::IconPicture(size)));
    return icon;
}

void CreateProgramWindows() {
    QApplication::setWindowIcon(ProgramIcon()); // every window's
    // A named object, so it lives until the function returns and spans all four constructors; a
    // temporary would be gone before the first one.
    const rotekar::platform::WindowFaceAsDefault windowFace;
    Form0 = new TForm0;
    Form1 = new TForm1;
    FormAbout = new TFormAbout;
    NSOForm = new TNSOForm;
    rotekar::platform::GiveBackEncodedPictures();
}
