// The program's four windows, created hidden in their fixed order: the first one created
// becomes the application's main window.
#pragma once

void CreateProgramWindows();
