// Quilvane: the entry routine. Answers the command line, then opens the main window on the title
// screen and runs until the window is closed.
#include <exception>
#include <iostream>

#include "app/CommandLine.h"
#include "app/VaviRirova.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/window/Application.h"

int main(int argc, char** argv) {
  // Help, the version and bad arguments are answered before any display is opened.
  const CommandLine command = ParseCommandLine({argv + 1, argv + argc});
  if (const std::optional<int> exitCode = AnswerWithoutWindow(command, std::cout, std::cerr))
    return *exitCode;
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
