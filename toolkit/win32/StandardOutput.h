// Where the program's standard output and error go on Windows (see StandardOutput.cpp): settled
// before main runs.
#pragma once

// True once settled; called by the window system so that the settling is linked in.
bool StandardOutputSettled();
