// The program-wide instances, declared here once: the four windows, created hidden in their
// fixed order (the splash window, made in the main window's role, first), and the
// calculator's balancing job. Each window reaches the others through these names.
#pragma once

class QIcon;
class TForm0;
class TForm1;
class TFormAbout;
class TNSOForm;

namespace rotekar {
class BalancingJob;
}

extern TForm0* Form0;         // the splash window, the application's main window
extern TForm1* Form1;         // the calculator window
extern TFormAbout* FormAbout; // the about window
extern TNSOForm* NSOForm;     // the message window

// The calculator's balancing job, one for the whole run of the program: the readings of the
// last reading pass, the trial masses (100 whenever a calculation runs) and the influence
// table, which keeps an entry's angle from one calculation to the next.
extern rotekar::BalancingJob CalculatorJob;

// The program's gear icon, which every window shows.
QIcon ProgramIcon();

// Gives the application the icon, then creates the windows.
void CreateProgramWindows();
