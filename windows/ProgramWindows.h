// The program's four windows, created hidden in their fixed order: the first one created
// becomes the application's main window.
#pragma once

class QIcon;

// The program's gear icon, which every window shows.
QIcon ProgramIcon();

// Gives the application the icon, then creates the windows.
void CreateProgramWindows();
