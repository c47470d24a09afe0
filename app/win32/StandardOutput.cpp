// Where a Windows program's standard output and error go. The command line's answers (--help,
// --version, a bad option) and the notes a run has for the player are printed with the C
// library where there is somewhere to print them:
//   - started with standard handles (from a shell, into a pipe), they are used as they are;
//   - started from a cmd window, which gives a GUI program none, the program writes to that
//     window's console, the C library's streams reopened on it;
//   - started with nowhere to write (from Explorer, a shortcut), nothing is printed: the program
//     shows its words in message boxes instead (app/win32/Console.cpp).
// This is settled before main runs, so main asks the same way on every start.
#include <cstdio>

#include "app/win32/StandardOutput.h"

#include <windows.h>

namespace {

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The console of the cmd window the program was started from, with the C library's output and
// error streams reopened on it by the library's own freopen (which any of Microsoft's C
// libraries does for a stream that had no handle at start; Wine's refuses, and then the program
// lets the console go and uses message boxes).
bool ParentConsole() {
  if (!AttachConsole(ATTACH_PARENT_PROCESS))
    return false;
  if (std::freopen("CONOUT$", "w", stdout) != nullptr &&
      std::freopen("CONOUT$", "w", stderr) != nullptr)
    return true;
  FreeConsole();
  return false;
}

const bool usable = Usable(GetStdHandle(STD_OUTPUT_HANDLE)) ||
                    Usable(GetStdHandle(STD_ERROR_HANDLE)) || ParentConsole();

}  // namespace

bool StandardOutputUsable() {
  return usable;
}
