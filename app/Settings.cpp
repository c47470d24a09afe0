#include "app/Settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

// The file itself is read and written here with POSIX calls; the Windows build has its own
// (app/win32/SettingsFile.cpp).
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "toolkit/window/DesktopScale.h"

namespace {

// A file open for the length of a block, closed however the block is left.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

#ifndef _WIN32
// Makes `folder` and any of its parents that are missing, as `mkdir -p` does; false, with errno
// set, when one cannot be made or is not a folder.
bool MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
      return false;
    if (slash == std::string::npos)
      break;
  }
  struct stat status;
  if (stat(folder.c_str(), &status) != 0)
    return false;
  if (!S_ISDIR(status.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

// Far more than any settings file needs; a larger one is not read.
constexpr std::uintmax_t kLargestFile = 64 * 1024;
#endif

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == text.npos)
    return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A value shown in a message: cut short, and with bytes that would garble a terminal replaced.
std::string Quoted(std::string_view value) {
  constexpr std::size_t kShown = 20;
  std::string shown;
  for (char c : value.substr(0, kShown))
    shown +=
        (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) ? '?' : c;
  if (value.size() > kShown)
    shown += "...";
  return "\"" + shown + "\"";
}

}  // namespace

SavedSettings ParseSettings(std::string_view text) {
  SavedSettings settings;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    settings.problem = "is empty";
    return settings;
  }
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    ++lineNumber;
    if (line.empty() || line.front() == '#' || line.front() == ';')
      continue;
    const std::size_t equals = line.find('=');
    if (equals == line.npos) {
      settings.scale.reset();
      settings.problem = "is garbled: line " + std::to_string(lineNumber) + " is not name=value";
      return settings;
    }
    if (Trimmed(line.substr(0, equals)) != "scale")
      continue;
    const std::string_view value = Trimmed(line.substr(equals + 1));
    int scale = 0;
    const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
    if (value.empty() || stop != value.data() + value.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
      settings.scale.reset();
      settings.problem = "has scale " + Quoted(value) + ", not a whole number";
      return settings;
    }
    if (error == std::errc::result_out_of_range || scale < kSmallestScale ||
        scale > kLargestScale) {
      settings.scale.reset();
      settings.problem = "has scale " + Quoted(value) + ", not within " +
                         std::to_string(kSmallestScale) + " to " + std::to_string(kLargestScale);
      return settings;
    }
    settings.scale = scale;  // the last line wins
  }
  return settings;
}

std::string SettingsText(int scale) {
  return "scale=" + std::to_string(scale) + "\n";
}

#ifndef _WIN32
std::filesystem::path SettingsPath(const char* xdgConfigHome, const char* home) {
  std::filesystem::path folder;
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
    folder = xdgConfigHome;
  else if (home != nullptr && home[0] == '/')
    folder = std::filesystem::path(home) / ".config";
  else
    return {};
  return folder / "quilvane" / "settings.ini";
}

SavedSettings ReadSettings(const std::filesystem::path& file) {
  SavedSettings settings;
  struct stat status;
  if (stat(file.c_str(), &status) != 0) {
    if (errno != ENOENT && errno != ENOTDIR)  // not there: the first run
      settings.problem = std::string("cannot be looked at: ") + std::strerror(errno);
    return settings;
  }
  if (S_ISDIR(status.st_mode)) {
    settings.problem = "is a folder, not a file";
    return settings;
  }
  const OpenFile in(std::fopen(file.c_str(), "rb"));
  if (!in) {
    settings.problem = std::string("cannot be read: ") + std::strerror(errno);
    return settings;
  }
  std::string text(kLargestFile + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), in.get()));
  if (std::ferror(in.get())) {
    settings.problem = "cannot be read";
    return settings;
  }
  if (text.size() > kLargestFile) {
    settings.problem = "is too large to be a settings file";
    return settings;
  }
  return ParseSettings(text);
}

std::string WriteSettings(const std::filesystem::path& file, int scale) {
  const std::string folder = file.parent_path().string();
  if (!MakeFolders(folder))
    return "cannot make the folder " + folder + ": " + std::strerror(errno);
  const std::string temporary = file.string() + ".new-" + std::to_string(getpid());
  {
    OpenFile out(std::fopen(temporary.c_str(), "wb"));
    if (!out)
      return "cannot write " + temporary + ": " + std::strerror(errno);
    const std::string text = SettingsText(scale);
    const bool written = std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
    if (std::fclose(out.release()) != 0 || !written) {
      unlink(temporary.c_str());
      return "cannot write " + temporary;
    }
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    const std::string problem = std::string("cannot replace the file: ") + std::strerror(errno);
    unlink(temporary.c_str());
    return problem;
  }
  return {};
}

#endif

int ChooseScale(std::optional<int> option, std::optional<int> saved, int desktop,
                int largestFitting) {
  const int wanted = option ? *option : saved ? *saved : desktop;
  return std::max(kSmallestScale, std::min(wanted, largestFitting));
}
