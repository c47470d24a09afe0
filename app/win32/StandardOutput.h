// Where the program's standard output and error go on Windows (see StandardOutput.cpp): settled
// before main runs.
#pragma once

// True when the program has a standard output or error to write to: handles it was started with
// (from a shell, into a pipe or a file), or the console of the cmd window it was started from.
// False when it was started with neither (from Explorer, a shortcut): then what it has to say is
// shown in message boxes (Console.cpp, whose calls also link the settling into the program).
bool StandardOutputUsable();
