// The command line shared by the small tools. Each tool walks its words with ToolArguments,
// which collects every problem it finds (an unknown option, a value out of range, an output path
// that cannot be written), so that a tool either does all it was asked or writes nothing and
// names each argument that was wrong:
//
//   quilvane-frames: --scale 20: scales are 1 to 16
//   Try 'quilvane-frames --help'.
//
// Exit codes are the same for every tool: 0 done, 1 failed while working, 2 bad arguments.
#pragma once

#include <exception>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;

class ToolArguments {
 public:
  // `tool` is the program's name for messages; `words` the arguments after it.
  ToolArguments(std::string tool, std::vector<std::string> words);
  ToolArguments(std::string tool, int argc, char** argv);

  // True when --help or -h is among the words: the tool then prints its help and does nothing
  // else, whatever the other words say.
  bool HelpAsked() const;

  bool Done() const { return next_ >= words_.size(); }
  // Takes the next word.
  std::string Next();

  // Takes the value that follows `option`. Gives nothing, with the problem noted, when there is
  // none (the words end, or the next one is itself an option) or the option was given before.
  std::optional<std::string> Value(const std::string& option);
  // The same for a whole number from `low` to `high`; `range` says what is allowed, for the
  // message ("scales are 1 to 16").
  std::optional<int> Number(const std::string& option, int low, int high, const std::string& range);
  // Parses a word as a whole number from `low` to `high` (no sign, no other characters).
  static std::optional<int> WholeNumber(const std::string& word, int low, int high);
  // Notes a flag without a value; false, with the problem noted, if it was given before.
  bool Flag(const std::string& option);

  // Notes that the file at `path`, named by `what` in messages, will be written: its folder must
  // exist and be writable, and the file, if it is there, must be writable and not a folder.
  // Nothing is created.
  void CheckOutputFile(const std::string& what, const std::string& path);
  // Notes that files will be written into the folder `path`: it must be a writable folder, or be
  // missing from a folder that exists and is writable (MakeOutputFolder then creates it alone).
  void CheckOutputFolder(const std::string& what, const std::string& path);

  // Notes a problem with the arguments, as "ARGUMENT: why".
  void Reject(const std::string& problem) { problems_.push_back(problem); }
  void RejectUnknown(const std::string& word);
  bool Fine() const { return problems_.empty(); }

  // Writes each problem on its own line and a hint to --help; gives the exit code for bad
  // arguments.
  int ReportProblems(std::ostream& err) const;
  // Writes what went wrong while working; gives the exit code for a failure.
  int ReportFailure(const std::exception& error, std::ostream& err) const;

 private:
  bool FirstTime(const std::string& option);

  std::string tool_;
  std::vector<std::string> words_;
  std::size_t next_ = 0;
  std::set<std::string> given_;
  std::vector<std::string> problems_;
};

// Creates the folder checked by CheckOutputFolder, if it is missing; never its parents.
void MakeOutputFolder(const std::string& path);
