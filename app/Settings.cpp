#include "app/Settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "toolkit/window/DesktopScale.h"

namespace {

// Far more than any settings file needs; a larger one is not read.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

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
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found)
    return settings;
  if (error) {
    settings.problem = "cannot be looked at: " + error.message();
    return settings;
  }
  if (status.type() == std::filesystem::file_type::directory) {
    settings.problem = "is a folder, not a file";
    return settings;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    settings.problem = std::string("cannot be read: ") + std::strerror(errno);
    return settings;
  }
  std::string text(kLargestFile + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    settings.problem = "cannot be read";
    return settings;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kLargestFile) {
    settings.problem = "is too large to be a settings file";
    return settings;
  }
  return ParseSettings(text);
}

std::string WriteSettings(const std::filesystem::path& file, int scale) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error)
    return "cannot make the folder " + file.parent_path().string() + ": " + error.message();
  std::filesystem::path temporary = file;
  temporary += ".new-" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
      return "cannot write " + temporary.string() + ": " + std::strerror(errno);
    out << SettingsText(scale);
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, error);
      return "cannot write " + temporary.string();
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    const std::string problem = "cannot replace the file: " + error.message();
    std::filesystem::remove(temporary, error);
    return problem;
  }
  return {};
}

int ChooseScale(std::optional<int> option, std::optional<int> saved, int desktop,
                int largestFitting) {
  const int wanted = option ? *option : saved ? *saved : desktop;
  return std::max(kSmallestScale, std::min(wanted, largestFitting));
}
