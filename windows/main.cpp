#include "ProgramWindows.h"
#include "application.h"

int main(int argc, char** argv) {
    rotekar::platform::TApplication application(argc, argv);
    CreateProgramWindows();
    return application.Run();
}
