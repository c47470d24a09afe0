// The game's command line. The game needs no argument; the options every Linux program has are
// answered before any window is opened, so they work over SSH and in scripts.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the player asked for on the command line.
struct CommandLine {
  enum class Action {
    Play,         // start the game
    ShowHelp,     // print the usage and the keys, then end
    ShowVersion,  // print the version, then end
    Refuse,       // a bad argument: say which and why, then end
  };
  Action action = Action::Play;
  std::string complaint;     // why the arguments were refused
  std::optional<int> scale;  // --scale N: the window's whole-number scale, 1 to 8
};

// Reads the arguments after the program name. Every argument is read; the first bad one is the
// one reported, even after --help or --version.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// The --help text: usage, each option, and the keys of the game.
std::string UsageText();

// Answers what needs no window (help, version, a bad argument) on `out` or `errors`, and gives
// the exit code the program should end with (1 when the help or the version could not be
// written out); nothing when the game should start.
std::optional<int> AnswerWithoutWindow(const CommandLine& command, std::FILE* out,
                                       std::FILE* errors);
