// Quilvane: the entry routine. Opens the main window on the title screen and runs until the
// window is closed.
#include <exception>

#include "app/VaviRirova.h"
#include "toolkit/window/Application.h"
#include "toolkit/draw/Exception.h"

int main() {
  try {
    Application->Initialize();
    Application->Title = "Quilvane for WIN";
    Application->CreateForm(Form1);
    Application->Run();
  } catch (const Exception& error) {
    // Start-up failed before the game could run (no display, for one): say why, and let the
    // exit code say it too.
    Application->ShowException(error);
    return 1;
  } catch (...) {
    Application->ShowException(Exception(""));
    return 1;
  }
  return 0;
}
