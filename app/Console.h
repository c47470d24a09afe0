// What the program says outside its window, and the arguments it is given. The same on every
// platform but Windows, whose command line is UTF-16 text and whose programs, started from
// Explorer or a shortcut, have no standard output or error at all: there the words are shown in
// message boxes instead (app/win32/Console.cpp; elsewhere app/Console.cpp).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

// The arguments after the program's name: as given on POSIX systems; on Windows, read from the
// system's own UTF-16 command line and turned into UTF-8 exactly, never through the ANSI code
// page (whose best-fit mapping would make "--ｈｅｌｐ" of full-width letters "--help").
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Answers what needs no window (as AnswerWithoutWindow) on standard output and error, or, where
// there are none, in a message box: the help and the version with the information icon, a bad
// argument with the stop icon. Gives the exit code; nothing when the game should start.
std::optional<int> AnswerCommandLine(const CommandLine& command);

// A note for the player that does not stop the game (the settings file cannot be read, the
// scale cannot be kept): one line on standard error, "quilvane: TEXT", or, where there is none,
// a message box with the warning icon shown at once. Each is said once by its caller.
void WarnPlayer(const std::string& text);
