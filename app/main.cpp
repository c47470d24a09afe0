// Quilvane: the entry routine. Answers the command line, then opens the main window on the title
// screen and runs until the window is closed.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/CommandLine.h"
#include "app/ProgramInfo.h"
#include "app/Settings.h"
#include "app/VaviRirova.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/window/Application.h"

int main(int argc, char** argv) {
  // Help, the version and bad arguments are answered before any display is opened.
  const CommandLine command = ParseCommandLine({argv + 1, argv + argc});
  if (const std::optional<int> exitCode = AnswerWithoutWindow(command, stdout, stderr))
    return *exitCode;
  Form1Settings.scaleOption = command.scale;
  Form1Settings.file = SettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (!Form1Settings.file.empty()) {
    const SavedSettings saved = ReadSettings(Form1Settings.file);
    if (!saved.problem.empty())
      std::fprintf(stderr, "%s: settings file %s %s; the desktop's scale is used\n", kProgramName,
                   Form1Settings.file.string().c_str(), saved.problem.c_str());
    Form1Settings.savedScale = saved.scale;
  }
  try {
    Application->WindowClass = kApplicationId;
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
