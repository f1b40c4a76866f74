#include "ProgramWindows.h"

#include "NSOUnit.h"
#include "Unit0.h"
#include "Unit1.h"
#include "UnitAbout.h"

void CreateProgramWindows() {
    Form0 = new TForm0;
    Form1 = new TForm1;
    FormAbout = new TFormAbout;
    NSOForm = new TNSOForm;
}
