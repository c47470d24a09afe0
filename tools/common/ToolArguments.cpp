/*
 * Reads a tool's command line word by word and notes problems as it goes, so that one run can
 * report several. Next moves next_ along words_; after taking an option, the caller asks Value,
 * Number or Flag for it, and given_ remembers the options already seen. A bad option is noted
 * through Reject and comes back as nothing or false, and ReportProblems prints the notes at the
 * end.
 */
#include "tools/common/ToolArguments.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// "-3" is a (bad) number, not an option.
bool IsOption(const std::string& word) {
  // A lone "-" is too short to be an option, so it can serve as a value.
  return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

// Why files cannot be made in `folder`, or nothing when they can.
std::optional<std::string> FolderProblem(const fs::path& folder) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (!fs::exists(status))
    return "folder " + folder.string() + " does not exist";
  if (!fs::is_directory(status))
    return folder.string() + " is not a folder";
  // Making a file in a folder takes both write and search permission on it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "folder " + folder.string() + " is not writable";
  return std::nullopt;
}

// The folder a path is in: "." for a bare name.
fs::path FolderOf(const std::string& path) {
  // "out.txt" has an empty parent, which would be looked up as a folder that does not exist;
  // "a/out.txt" gives "a".
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

ToolArguments::ToolArguments(std::string tool, std::vector<std::string> words)
    : tool_(std::move(tool)), words_(std::move(words)) {}

// Leaves out argv[0], the program's own name, so argc must be at least 1.
ToolArguments::ToolArguments(std::string tool, int argc, char** argv)
    : ToolArguments(std::move(tool), std::vector<std::string>(argv + 1, argv + argc)) {}

bool ToolArguments::HelpAsked() const {
  for (const std::string& word : words_)
    if (word == "--help" || word == "-h")
      return true;
  return false;
}

// There is no bounds check: call it only while Done() is false.
std::string ToolArguments::Next() {
  return words_[next_++];
}

bool ToolArguments::FirstTime(const std::string& option) {
  if (given_.insert(option).second)
    return true;
  Reject(option + ": given more than once");
  return false;
}

std::optional<std::string> ToolArguments::Value(const std::string& option) {
  // Looks at the word without taking it, so an option standing where the value should be is still
  // read in its turn: "--out --help" reports --out and leaves --help.
  if (Done() || IsOption(words_[next_])) {
    Reject(option + ": needs a value");
    return std::nullopt;
  }
  // The value is taken even when the option is a repeat; otherwise it would be read next as a
  // stray argument.
  std::string value = Next();
  if (!FirstTime(option))
    return std::nullopt;
  return value;
}

std::optional<int> ToolArguments::Number(const std::string& option, int low, int high,
                                         const std::string& range) {
  const std::optional<std::string> word = Value(option);
  if (!word)
    return std::nullopt;
  const std::optional<int> number = WholeNumber(*word, low, high);
  if (!number)
    Reject(option + " " + *word + ": " + range);
  return number;
}

std::optional<int> ToolArguments::WholeNumber(const std::string& word, int low, int high) {
  int number = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, number);
  // The whole word must be used up, so "12x" is refused because parsing stops at the x. The sign
  // is tested separately since "-0" would parse as 0, and a number too large for int comes back as
  // an error.
  if (word.empty() || word[0] == '-' || error != std::errc() || stop != end || number < low ||
      number > high)
    return std::nullopt;
  return number;
}

bool ToolArguments::Flag(const std::string& option) {
  return FirstTime(option);
}

void ToolArguments::CheckOutputFile(const std::string& what, const std::string& path) {
  std::error_code error;
  // The first reason that applies is the only one noted for a path.
  if (path.empty())
    Reject(what + ": the file name is empty");
  else if (fs::is_directory(path, error))
    Reject(what + " " + path + ": is a folder");
  else if (fs::exists(path, error) && ::access(path.c_str(), W_OK) != 0)
    Reject(what + " " + path + ": is not writable");
  else if (const auto problem = FolderProblem(FolderOf(path)))
    Reject(what + " " + path + ": " + *problem);
}

void ToolArguments::CheckOutputFolder(const std::string& what, const std::string& path) {
  std::error_code error;
  if (path.empty())
    Reject(what + ": the folder name is empty");
  else if (const auto problem =
               fs::exists(path, error) ? FolderProblem(path) : FolderProblem(FolderOf(path)))
    Reject(what + " " + path + ": " + *problem);
}

void ToolArguments::RejectUnknown(const std::string& word) {
  Reject(IsOption(word) ? "unknown option '" + word + "'" : "unexpected argument '" + word + "'");
}

int ToolArguments::ReportProblems(std::ostream& err) const {
  for (const std::string& problem : problems_) err << tool_ << ": " << problem << '\n';
  err << "Try '" << tool_ << " --help'.\n";
  return kExitBadArguments;
}

int ToolArguments::ReportFailure(const std::exception& error, std::ostream& err) const {
  err << tool_ << ": " << error.what() << '\n';
  return kExitFailed;
}

void MakeOutputFolder(const std::string& path) {
  // Makes the last level only, so the parent must exist, as CheckOutputFolder requires. A folder
  // already there is left as it is; a failure throws.
  fs::create_directory(path);
}
