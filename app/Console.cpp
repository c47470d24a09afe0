// What the program says outside its window, on POSIX systems and in the page: standard output
// and error.
#include "app/Console.h"

#include <cstdio>

#include "app/ProgramInfo.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return {argv + 1, argv + argc};
}

std::optional<int> AnswerCommandLine(const CommandLine& command) {
  return AnswerWithoutWindow(command, stdout, stderr);
}

void WarnPlayer(const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", kProgramName, text.c_str());
}
