// What the program says outside its window on Windows: on standard output and error when it has
// them (started from a shell or a cmd window: see StandardOutput.cpp), else in
// message boxes captioned with the program's name.
#include "app/Console.h"

#include <cstdio>

#include "app/ProgramInfo.h"
#include "app/win32/StandardOutput.h"
#include "toolkit/win32/Text.h"

#include <windows.h>

// After <windows.h>, which it needs.
#include <shellapi.h>

namespace {

void ShowBox(const std::string& text, UINT icon) {
  // Owned by the game's window when one is up, so that it stays in front of it.
  MessageBoxW(GetActiveWindow(), Wide(text).c_str(), Wide(kProgramName).c_str(), MB_OK | icon);
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr)
    return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Narrow(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::optional<int> AnswerCommandLine(const CommandLine& command) {
  if (StandardOutputUsable())
    return AnswerWithoutWindow(command, stdout, stderr);
  const std::optional<CommandAnswer> answer = CommandLineAnswer(command, TextLayout::Box);
  if (answer)
    ShowBox(answer->text, answer->error ? MB_ICONSTOP : MB_ICONINFORMATION);
  return answer ? std::optional<int>(answer->exitCode) : std::nullopt;
}

void WarnPlayer(const std::string& text) {
  if (StandardOutputUsable())
    std::fprintf(stderr, "%s: %s\n", kProgramName, text.c_str());
  else
    ShowBox(text, MB_ICONWARNING);
}
