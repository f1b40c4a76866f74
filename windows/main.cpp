#include "application.h"
#include "NSOUnit.h"
#include "Unit0.h"
#include "Unit1.h"
#include "UnitAbout.h"

int main(int argc, char** argv) {
    rotekar::platform::TApplication application(argc, argv);
    Form0 = new TForm0;
    Form1 = new TForm1;
    FormAbout = new TFormAbout;
    NSOForm = new TNSOForm;
    return application.Run();
}
